/*
 * Hands the kit's character mapper the path of a data file in the application folder when the
 * module is started, and turns a failed load into a warning instead of a failed start.
 */
#include "CJxCharMapModule.h"
#include <CJxString.h>
#include <CJxUtils.h>
#include <OdCharMapper.h>
#include <OdKit.h>
#include <QCoreApplication>
#include <QDir>
#include <QString>

KIT_DEFINE_MODULE(CJxCharMapModule)

CJxCharMapModule::CJxCharMapModule() = default;
CJxCharMapModule::~CJxCharMapModule() = default;

void CJxCharMapModule::initApp()
{
  static const CJxString separator =
      CJxString::from_ansi_str(QString(QDir::separator()).toLatin1().constData());
  // With /opt/app as the application folder this gives /opt/app/JxCharMap.tx.
  const CJxString path = CJxUtils::applicationDirPath() + separator
                         + CJxString::from_ansi_str("JxCharMap") + CJxString::from_ansi_str(".tx");
  const OdResult res = OdCharMapper::initialize(path);
  // Starting the module never fails; a mapper without tables refuses
  // non-ASCII text later, and this says why.
  if (res != eOk) {
    // Without a services object there is nowhere to report to, and the failure passes silently.
    if (OdRxSystemServices* services = odrxSystemServices()) {
      const QString text = QCoreApplication::translate(
          "CJxCharMapModule", "The character-map data could not be read from %1.").arg(path.toQString());
      services->warning("JxCharMap", CJxString(text));
    }
  }
}

void CJxCharMapModule::uninitApp() {}
