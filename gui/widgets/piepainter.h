#pragma once

class CPie;
class QPainter;

// Paints the three-dimensional pies of a naive Bayes model with the drawing
// settings each pie refers to: a soft shadow, the selection mark, the top
// face of every slice with a front wall as thick as the pie, and the
// two-line title. The pie's own geometry decides where each part goes; the
// painter stores the layout and the title's height in the pie.
class CPiePainter {
 public:
  // Lays the pie out centred at (x, y) with the radius and paints it. The pie
  // must have its drawing settings.
  void Draw(QPainter& dc, CPie& pie, int x, int y, int nRadius);

 private:
  void DrawShadow(QPainter& dc, const CPie& pie);
  void DrawSelection(QPainter& dc, const CPie& pie);
  void DrawSlices(QPainter& dc, const CPie& pie);
  void DrawTitle(QPainter& dc, CPie& pie);
};
