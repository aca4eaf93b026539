// The tree drawing of the tree visualizer with a tree of 5,000 nodes: a full
// repaint of the drawing window and the redraw after the mouse moves from one
// node to the next (the two boxes and the dialog's status line), in both
// drawing modes with every option on and a class chosen, next to the same
// dialog showing a tree of 15 nodes (the baseline). The dialog runs on the
// offscreen platform; its drawing window is 676 x 403 pixels.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/models/tcontour.h"
#include "dendrix/treechart.h"
#include "dendrix/treevisualizerdlg.h"
#include "gui/platform/qtgeometry.h"
#include "testing/mouseinput.h"
#include "testing/treebuilder.h"

namespace {

using dendrix::CTreeChart;
using dendrix::CTreeVisualizerDlg;

// A shown dialog with the drawing of a tree, all options on, a class chosen.
class Scene {
 public:
  Scene(int nNodes, int nMode) : m_pTree(testing_support::BuildTree(nNodes, 3, 3)) {
    m_dlg.SetContour(m_pTree.get());
    m_dlg.show();
    std::vector<int> commands = {CTreeVisualizerDlg::ID_NODE_LEAF_NO,
                                 CTreeVisualizerDlg::ID_PATH_MAIN, CTreeVisualizerDlg::ID_PATH_ALL};
    if (nMode == CTreeChart::kDetail) {
      commands.insert(commands.begin(),
                      {CTreeVisualizerDlg::ID_DETAIL_NODE, CTreeVisualizerDlg::ID_NODE_GAIN,
                       CTreeVisualizerDlg::ID_NODE_ITEMS, CTreeVisualizerDlg::ID_NODE_ERRORS});
    }
    for (const int nID : commands) {
      m_dlg.findChild<QAction*>(QString::number(nID))->trigger();
    }
    m_dlg.findChild<QComboBox*>(QStringLiteral("5062"))->setCurrentIndex(2);
    QApplication::processEvents();
  }

  CTreeChart& Chart() { return m_dlg.GetChart(); }
  int NodeCount() const { return m_pTree->GetNodeCount(); }

  // The view point just inside the top-left corner of a node's box.
  QPoint ViewPoint(int nNode) {
    return ToQRect(Chart().GetNodeViewRect(nNode)).topLeft() + QPoint(1, 1);
  }
  // Two neighbouring nodes that show whole in the window.
  std::pair<int, int> VisibleNeighbours() {
    const QRect view(0, 0, Chart().width() - 90, Chart().height() - 40);
    for (int i = 1; i + 1 < NodeCount(); ++i) {
      if (view.contains(ViewPoint(i)) && view.contains(ViewPoint(i + 1)) &&
          Chart().HitTest(Chart().GetNodeRect(i).TopLeft()) == i &&
          Chart().HitTest(Chart().GetNodeRect(i + 1).TopLeft()) == i + 1) {
        return {i, i + 1};
      }
    }
    return {0, 0};
  }
  void MoveTo(int nNode) { testing_support::SendMouseMove(Chart(), ViewPoint(nNode)); }

 private:
  std::unique_ptr<CTContour> m_pTree;
  CTreeVisualizerDlg m_dlg;
};

void FullRepaint(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    scene.Chart().repaint();
  }
  state.SetLabel(std::to_string(scene.NodeCount()) + " nodes, " +
                 (state.range(1) == CTreeChart::kDetail ? "Detail" : "Mini"));
}

void HoverRedraw(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto [nFirst, nSecond] = scene.VisibleNeighbours();
  bool bFirst = true;
  for (auto _ : state) {
    scene.MoveTo(bFirst ? nFirst : nSecond);
    QApplication::processEvents();
    bFirst = !bFirst;
  }
  state.SetLabel(std::to_string(scene.NodeCount()) + " nodes, " +
                 (state.range(1) == CTreeChart::kDetail ? "Detail" : "Mini") + ", nodes " +
                 std::to_string(nFirst) + " and " + std::to_string(nSecond));
}

void Cases(benchmark::internal::Benchmark* pBenchmark) {
  for (const int nMode : {CTreeChart::kMini, CTreeChart::kDetail}) {
    for (const int nNodes : {15, 5000}) {
      pBenchmark->Args({nNodes, nMode});
    }
  }
  pBenchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(FullRepaint)->Apply(Cases);
BENCHMARK(HoverRedraw)->Apply(Cases);

}  // namespace
