// Feeds arbitrary bytes, as what a connection brings to the HTTP service, to
// its request parser, the bytes arriving in pieces as the daemon takes them
// (empty lines before a request passed over, each complete request cut from
// the front); and the same bytes to the JSON value scanner that finds where
// a body or a reply ends. Every request cut holds what it says it does,
// within the limits; a request refused ends the connection.
#include "FuzzFault.h"
#include "vqHttpRequest.h"
#include "vqJsonScanner.h"

namespace {
// The request's headers are asked for as the daemon asks for them.
void use(const vqHttpRequest& request, const vqHttpRequest::Limits& limits)
{
  if (request.body.size() > limits.maxBodyBytes)
    fuzzFault("a body beyond the limit");
  for (int k = 0; k < vqHttpRequest::KnownCount; ++k) {
    request.rawHeader(vqHttpRequest::Known(k));
    request.header(vqHttpRequest::Known(k));
  }
  request.hasHeader(QStringLiteral("content-type"));
  request.keepAlive();
}

// Cuts requests from the connection's bytes as they come; false once one
// is refused.
bool take(QByteArray& buffer, vqHttpRequest::Progress& progress, const vqHttpRequest::Limits& limits)
{
  for (;;) {
    int skip = 0;
    while (skip < buffer.size() && (buffer[skip] == '\r' || buffer[skip] == '\n'))
      ++skip;
    if (skip > 0 && progress.headerEnd < 0)
      buffer.remove(0, skip);
    if (buffer.isEmpty())
      return true;
    vqHttpRequest request;
    int consumed = -1;
    switch (vqHttpRequest::parse(buffer, limits, &progress, &request, &consumed)) {
    case vqHttpRequest::Incomplete:
      return true;
    case vqHttpRequest::Complete:
      if (consumed <= 0 || consumed > buffer.size())
        fuzzFault("a complete request takes no bytes or more than there are");
      use(request, limits);
      buffer.remove(0, consumed);
      break;
    default:
      return false;
    }
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  int end = -1;
  if (vqJsonScanner::scan(bytes, 0, &end) == vqJsonScanner::Complete && (end <= 0 || end > bytes.size()))
    fuzzFault("a JSON value ends outside its bytes");

  // Small limits, so that the fuzzer reaches them; the first byte sets the
  // size of the pieces the bytes come in.
  vqHttpRequest::Limits limits;
  limits.maxHeaderBytes = 2048;
  limits.maxBodyBytes = 4096;
  const int piece = size ? 1 + data[0] % 97 : 1;
  QByteArray buffer;
  vqHttpRequest::Progress progress;
  for (int at = 0; at < bytes.size(); at += piece) {
    buffer.append(bytes.mid(at, piece));
    if (!take(buffer, progress, limits))
      break;
  }
  return 0;
}
