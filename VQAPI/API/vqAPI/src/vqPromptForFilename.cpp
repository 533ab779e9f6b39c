/*
 * Asks for a file name, in the host's file dialog or on the command line as FILEDIA says. The name
 * is converted and stored only when the host reports success.
 */
#include "vqPromptForFilename.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdSysVarDictionary.h>
#include <OdError.h>
#include <QWidget>

namespace {

// FILEDIA of the host: whether file names are asked in the dialog.
bool fileDialogWanted()
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  // The dialog is the fallback: a missing dictionary or variable, an empty value and an OdError
  // all answer true. Only a 0 that was read turns the dialog off.
  if (!dictionary || !dictionary->find(OdString(L"FILEDIA")))
    return true;
  try {
    CJxDocument* document = ACTIVE_DOCUMENT();
    OdResBufPtr value = dictionary->getValue(OdString(L"FILEDIA"), document ? document->GetJxDatabase() : nullptr);
    return value.isNull() || value->getInt32() != 0;
  } catch (const OdError&) {
    return true;
  }
}

} // namespace

vqPromptForFilename::~vqPromptForFilename() = default;

CJxString vqPromptForFilename::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  const CJxString value(m_default);
  return io ? io->GetPromptString(CJxString(m_prompt), m_useDefault ? &value : nullptr) : CJxString(m_prompt);
}

int vqPromptForFilename::DoUserInput()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  bool useDialog = fileDialogWanted();
  // The main window's handle is passed along for the dialog; it stays 0 if the services, the frame
  // or its widget is missing.
  int window = 0;
  if (CJxSystemServices* hub = GetJxSystemServices())
    if (CJxMainFrame* frame = hub->GetMainFrame())
      if (QWidget* widget = frame->GetQWidget())
        window = int(widget->winId());
  CJxString name;
  const int code = io->GetFileName(useDialog, MakeJxPrompt(), m_useDefault ? CJxString(m_default) : CJxString(),
                                   nullptr, &name, window, CJxUserIO::_FileNameType(0x602), CJxString(m_prompt),
                                   CJxString(), CJxString(), CJxString(), nullptr, nullptr,
                                   CJxUserIO::eFileNameNoFlags, nullptr);
  // On a cancel or failure m_result keeps what it held before, so callers go by the result type.
  if (code == 5100)
    m_result = name.toQString();
  return code;
}
