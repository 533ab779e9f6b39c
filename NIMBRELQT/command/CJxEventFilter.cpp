#include "CJxEventFilter.h"
#include "JxCustomEvents.h"
#include "JxSendCommand.h"
#include "CJxApplication.h"
#include <CJxSystemServices.h>
#include <CJxDocument.h>
#include <QCoreApplication>

bool CJxEventFilter::eventFilter(QObject* watched, QEvent* event)
{
  switch (int(event->type())) {
  case kJxEventPostedExpression: {
    // The oldest posted expression runs; one event per waiting queue.
    if (!GetApp())
      return true;
    OdResBufPtr expr = GetApp()->GetPostedExpr();
    if (!expr.isNull()) {
      CJxSystemServices::CJxExpressionParserData data;
      JxSendCommand(false, ACTIVE_DOCUMENT(), &data, expr);
    }
    // Expressions queued behind this one get their own turn; without this
    // they would wait for ever, since queueing posts only onto an empty queue.
    if (GetApp()->HasPostedExpr())
      QCoreApplication::postEvent(watched, new QEvent(QEvent::Type(kJxEventPostedExpression)));
    return true;
  }
  case kJxEventCloseMainWindow: {
    CJxSystemServices::CJxExpressionParserData data;
    CJxDocument* document = ACTIVE_DOCUMENT();
    if (document)
      JxSendCommand(true, document, &data, -5002, -5002, 5005, L"_EXIT", 5000);
    else if (CJxSystemServices* hub = GetJxSystemServices())
      hub->ExitApplication(0);
    return true;
  }
  default:
    return QObject::eventFilter(watched, event);
  }
}
