#pragma once

#include <QFrame>
#include <string>
#include <vector>

#include "core/platform/rect.h"
#include "core/platform/size.h"

class QPainter;

// The chart of a classification result: one bar per class along a class
// axis, its height the class's score relative to the best score, the best
// class's bar in blue and the others in grey, and above them the name of the
// most likely class. It fills the area inside its sunken frame.
class CClassifyResultChart : public QFrame {
  Q_OBJECT

 public:
  // Where the chart puts things. Its coordinates start 20 pixels right of
  // the client area's left edge and 40 pixels above its bottom, with y
  // growing downwards, so the bars rise into negative y.
  struct Layout {
    int nWidth = 0;     // W: the class axis runs from x 20 to W
    int nHeight = 0;    // H: the score axis runs from y 0 up to -H
    int nPitch = 0;     // from the middle of one bar to the next
    int nHalfBar = 0;   // a bar spans its middle less and plus this
    int nBest = -1;     // the first class of the highest score; -1 when none scores
    double dScale = 0;  // pixels per unit of score: the best score reaches H
  };

  explicit CClassifyResultChart(QWidget* pParent = nullptr);

  // One name and one score per class, in class order.
  void SetScores(std::vector<std::string> names, std::vector<double> scores);

  // The layout for a client area of that size. A best score that is not
  // positive draws every bar without height; scores that are no numbers
  // never count as the best.
  static Layout Arrange(CSize client, const std::vector<double>& scores);
  // The bar of class i: from its top, its score scaled, down to y = 1, so
  // that it covers the class axis.
  static CRect BarRect(const Layout& layout, int i, double dScore);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  void Draw(QPainter& dc, CSize client) const;

  std::vector<std::string> m_names;
  std::vector<double> m_scores;
};
