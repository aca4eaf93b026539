// The network dialog with a network the stand-in server learned from the
// credit-g data set (every third case held out for testing), and with one of
// seven long class names.

#include <QApplication>
#include <QMouseEvent>

#include "core/models/nndata.h"
#include "screenshots/shooter.h"
#include "synaptra/nddlg.h"
#include "testing/datasets.h"
#include "testing/largedata.h"
#include "testing/networkbuilder.h"
#include "testing/trainedmodels.h"

namespace {

using synaptra::CDraw2D;

void SendMouse(CDraw2D& view, QEvent::Type type, const QPointF& pos) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, pos, view.mapToGlobal(pos), button, button, Qt::NoModifier);
  QApplication::sendEvent(&view, &event);
}

QPointF Centre(int nLayer, int nNode) {
  const CPoint centre = CDraw2D::NodeBox(nLayer, nNode - 1).CenterPoint();
  return QPointF(centre.x, centre.y);
}

}  // namespace

void ShootAll(Shooter& shooter) {
  const auto data = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/credit-g");
  const auto split = testing_support::SplitCases(*data, [](int i) { return i % 3 == 0; });
  const auto pNetwork = testing_support::LearnNetwork(*split.train, *split.test);

  synaptra::CNDDlg dlg;
  dlg.SetData(pNetwork.get());
  dlg.show();
  CDraw2D& view = dlg.GetView();

  // The overview, the panel describing the input node under the mouse.
  SendMouse(view, QEvent::MouseMove, Centre(CDraw2D::layerInput, 3));
  view.StopAnimation();
  view.Invalidate();
  shooter.Save(dlg, "synaptra-overview");

  // A hidden node's pulse on its way: in from the inputs, out to the outputs.
  SendMouse(view, QEvent::MouseMove, Centre(CDraw2D::layerHidden, 4));
  for (int nTick = 0; nTick < 60; ++nTick) {
    view.OnTimer();
  }
  shooter.Save(dlg, "synaptra-animation");

  // Focus on that node with its weights and the names.
  SendMouse(view, QEvent::MouseButtonDblClick, Centre(CDraw2D::layerHidden, 4));
  dlg.OnCommand(5146);
  dlg.OnCommand(5147);
  shooter.Save(dlg, "synaptra-focus");

  // Focus on an input node, scrolled down the inputs.
  constexpr int kScroll = 1200;
  view.Scroll(Qt::Vertical, ScrollCode::ThumbTrack, kScroll);
  SendMouse(view, QEvent::MouseMove, Centre(CDraw2D::layerInput, 35) - QPointF(0, kScroll));
  shooter.Save(dlg, "synaptra-focus-input");

  // Focus on the second output node: its links level up to the hidden bus.
  view.Scroll(Qt::Vertical, ScrollCode::ThumbTrack, 0);
  SendMouse(view, QEvent::MouseMove, Centre(CDraw2D::layerOutput, 2));
  shooter.Save(dlg, "synaptra-focus-output");

  // Seven classes of long names over long attribute and value names, the
  // panel on an output node.
  const auto pSchema = testing_support::LargeData(testing_support::SevenClasses(),
                                                  testing_support::LongValueAttributes(), 0);
  const auto pSeven = testing_support::MakeNetwork(
      *pSchema, 21, [](auto, int nFrom, int nTo) { return (nFrom - nTo) * 0.37; });
  synaptra::CNDDlg seven;
  seven.SetData(pSeven.get());
  seven.show();
  CDraw2D& sevenView = seven.GetView();
  SendMouse(sevenView, QEvent::MouseButtonDblClick, Centre(CDraw2D::layerOutput, 4));
  seven.OnCommand(5146);
  seven.OnCommand(5147);
  shooter.Save(seven, "synaptra-seven-classes");
  SendMouse(sevenView, QEvent::MouseMove, Centre(CDraw2D::layerInput, 2));
  shooter.Save(seven, "synaptra-seven-classes-input");
}
