#pragma once
// The shared text of the script server's handshake. A peer proves that it
// knows it by answering the salt with the MD5 digest of the text followed by
// the salt; the text itself never travels. The script server and the local
// HTTP service both default to this text and read their own setting first
// (attribute "sharedText" of "vqJServerAuth" in vqJServerAddin.xml).
#include <QString>

namespace JxScriptServer {

inline QString DefaultSharedText()
{
  return QStringLiteral("Tessarine-ScriptServer");
}

} // namespace JxScriptServer
