// Drawing speed of the network view for a network of 200 inputs (and hidden
// nodes) and 50 outputs in the network dialog: one step of the hover
// animation with the repaint it asks for (the timer ticks every 10 ms), and
// a whole repaint in focus mode on a hidden node (200 incoming and 50
// outgoing links). The baseline is a repaint of the overview, nodes only.
//
//   synaptra_bench [benchmark options]      (on the offscreen platform by default)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/windowbenchmain.h"
#include "core/data/data.h"
#include "core/models/nndata.h"
#include "synaptra/nddlg.h"
#include "testing/databuilder.h"
#include "testing/networkbuilder.h"

namespace {

using synaptra::CDraw2D;

constexpr int kInputs = 200;
constexpr int kOutputs = 50;
// The hovered or focused hidden node, in the middle of its column.
constexpr int kHidden = 100;

// 200 continuous attributes, 50 classes, and weights from -150 to 150, so
// every colour bin is drawn.
std::unique_ptr<CNNData> MakeNetwork() {
  std::vector<std::string> classes;
  for (int c = 0; c < kOutputs; ++c) {
    classes.push_back("class " + std::to_string(c));
  }
  std::vector<testing_support::AttributeSpec> attributes;
  std::vector<std::string> row;
  for (int a = 0; a < kInputs; ++a) {
    attributes.push_back({"attribute " + std::to_string(a), ATT_CONTINUOUS, {"continuous"}});
    row.push_back("1");
  }
  row.push_back(classes[0]);
  const auto pSchema = testing_support::MakeData(classes, attributes, {row});
  std::mt19937 generator(2545);
  std::uniform_real_distribution<double> weight(-150.0, 150.0);
  return testing_support::MakeNetwork(*pSchema, kInputs,
                                      [&](auto, int, int) { return weight(generator); });
}

// The dialog on the screen with the view scrolled to the hidden node.
class Scene {
 public:
  Scene() : m_pNetwork(MakeNetwork()) {
    m_dlg.SetData(m_pNetwork.get());
    m_dlg.show();
    CDraw2D& view = m_dlg.GetView();
    view.Scroll(Qt::Vertical, ScrollCode::ThumbTrack, HiddenCentre().y() - 200);
    QApplication::processEvents();
  }

  CDraw2D& View() { return m_dlg.GetView(); }
  QPointF HiddenCentre() const {
    const CPoint centre = CDraw2D::NodeBox(CDraw2D::layerHidden, kHidden - 1).CenterPoint();
    return QPointF(centre.x, centre.y);
  }
  // The hidden node in client coordinates.
  QPointF HiddenOnScreen() { return HiddenCentre() - QPointF(0, View().GetScrollY()); }
  void Send(QEvent::Type type, const QPointF& pos) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, View().mapToGlobal(pos), button, button, Qt::NoModifier);
    QApplication::sendEvent(&View(), &event);
  }

 private:
  std::unique_ptr<CNNData> m_pNetwork;
  synaptra::CNDDlg m_dlg;
};

void BM_OverviewRepaint(benchmark::State& state) {
  Scene& scene = bench_support::Shared<Scene>();
  scene.View().SetOverview();
  for (auto _ : state) {
    scene.View().repaint();
  }
}
BENCHMARK(BM_OverviewRepaint)->Unit(benchmark::kMillisecond);

// Each step of the hidden node's whole pulse in turn, each with its repaint.
void BM_AnimationStep(benchmark::State& state) {
  Scene& scene = bench_support::Shared<Scene>();
  CDraw2D& view = scene.View();
  view.SetOverview();
  const QPointF away(250, 10);
  for (auto _ : state) {
    if (!view.IsTimerActive()) {
      state.PauseTiming();
      scene.Send(QEvent::MouseMove, away);
      scene.Send(QEvent::MouseMove, scene.HiddenOnScreen());
      view.repaint();
      state.ResumeTiming();
    }
    view.OnTimer();
    view.repaint();
  }
  view.StopAnimation();
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMillisecond);

void BM_FocusRepaint(benchmark::State& state) {
  Scene& scene = bench_support::Shared<Scene>();
  CDraw2D& view = scene.View();
  const bool bLabels = state.range(0) != 0;
  view.SetOverview();
  scene.Send(QEvent::MouseButtonDblClick, scene.HiddenOnScreen());
  view.ShowNames(bLabels);
  view.ShowWeights(bLabels);
  for (auto _ : state) {
    view.Invalidate();
    view.repaint();
  }
  view.ShowNames(false);
  view.ShowWeights(false);
  view.SetOverview();
}
BENCHMARK(BM_FocusRepaint)->Arg(0)->Arg(1)->ArgName("labels")->Unit(benchmark::kMillisecond);

}  // namespace
