#include "platform/gadgets/gadget_tips_impl.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"

namespace {

// Watches the window's client widget for the toolkit's request of a tip.
// It asks the window anew each time: the window object may let its widgets
// go before they are deleted.
class TGadgetTips : public QObject {
 public:
  static constexpr const char* kName = "gadget tips";

  explicit TGadgetTips(QWidget& client) : QObject(&client), client_(client) { setObjectName(kName); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &client_ || event->type() != QEvent::ToolTip) return false;
    auto* window = dynamic_cast<TGadgetWindow*>(TWidgetPeer::WindowOf(&client_));
    if (!window || !window->HasTooltips()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const TGadget* gadget = window->GadgetFromPoint(TPoint{help->pos().x(), help->pos().y()});
    const std::string text = gadget ? window->GetTooltipText(gadget->GetId()) : std::string();
    if (text.empty()) {
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    const TRect r = gadget->GetBounds();
    QToolTip::showText(help->globalPos(), QStringFromCp1252(text), &client_, QRect(r.left, r.top, r.Width(), r.Height()));
    return true;
  }

 private:
  QWidget& client_;
};

}  // namespace

void ShowGadgetTips(TGadgetWindow& window) {
  TWidgetPeer* peer = window.Peer();
  if (!peer) return;
  QWidget* client = peer->Client();
  if (client->findChild<QObject*>(TGadgetTips::kName, Qt::FindDirectChildrenOnly)) return;
  client->installEventFilter(new TGadgetTips(*client));
}
