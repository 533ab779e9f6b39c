#include "JxUserBreak.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <cstdio>

namespace {
// The key handler: the last key's character code, one byte (255 when the
// key has none).
class KeyHandler : public QObject {
public:
  unsigned char lastKey = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // A key comes once from the window system, to the window it is typed
    // in; the copies Qt hands on to widgets are not counted again.
    if (event->type() != QEvent::KeyPress || !event->spontaneous() || !watched->isWindowType())
      return false;
    std::puts("key!!");
    const QByteArray text = static_cast<QKeyEvent*>(event)->text().toLatin1();
    if (text.isEmpty()) {
      lastKey = 255;
    } else {
      lastKey = static_cast<unsigned char>(text.at(0));
      std::printf("...got a pressed key <%i>\n", int(static_cast<signed char>(lastKey)));
    }
    std::fflush(stdout);
    return false;
  }
};

QPointer<KeyHandler> g_keyHandler;
} // namespace

extern "C" __attribute__((visibility("default"))) bool UserBreak() { return false; }

extern "C" __attribute__((visibility("default"))) bool installUserBreak()
{
  QCoreApplication* app = QCoreApplication::instance();
  if (!app)
    return false;
  if (!g_keyHandler) {
    g_keyHandler = new KeyHandler;
    g_keyHandler->setParent(app);
    app->installEventFilter(g_keyHandler);
  }
  return true;
}
