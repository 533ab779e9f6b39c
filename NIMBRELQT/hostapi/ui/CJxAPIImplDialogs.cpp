// The dialogs of dialog files: each dcl_ operation hands its arguments to the
// dialog engine's function of the same name and answers its result; the
// document's LISP engine hears when a dialog is made, when its run ends and
// when every dialog is ended. The second dialog interface (dlg_) has no
// engine installed and answers -5001. None of them touches ERRNO.
#include "CJxAPIImpl.h"
#include <CJxLISP.h>
#include <CJxSystemServices.h>
#include <JxDcl.h>
#include <JxResBufCodes.h>
#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <cstring>
#include <vector>

namespace {

// The engine's messages (a file that does not load) go to the command line.
void writeEngineMessage(const wchar_t* line)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(std::wstring(line) + L"\n"), nullptr);
}

void useCommandLine()
{
  static bool set = false;
  if (!set) {
    dlg_set_message_function(&writeEngineMessage);
    set = true;
  }
}

std::wstring wide(const char* text) { return CJxAPIImpl::Conv(text).str(); }

// A narrow out buffer filled from a wide call of the same size: at most
// size - 1 bytes and a terminator; a size below 1 writes nothing.
template <class Call> int narrowOut(char* out, int size, Call call)
{
  if (size < 1)
    return kRtError;
  std::vector<wchar_t> buffer(std::size_t(size) + 1, L'\0');
  const int result = call(buffer.data(), size);
  buffer[std::size_t(size)] = L'\0';
  const QByteArray bytes = QTextCodec::codecForLocale()->fromUnicode(QString::fromWCharArray(buffer.data()));
  if (out) {
    const std::size_t n = std::min<std::size_t>(std::size_t(bytes.size()), std::size_t(size - 1));
    std::memcpy(out, bytes.constData(), n);
    out[n] = '\0';
  }
  return result;
}

// With no dialog engine the narrow text getters leave an empty text.
int emptyOut(char* out, int size)
{
  if (out && size >= 1)
    out[0] = '\0';
  return kRtError;
}

} // namespace

// --- dialogs from dialog files

int CJxAPIImpl::dcl_load_dialogA(const char* fileName, int* id)
{
  return dcl_load_dialogW(fileName ? wide(fileName).c_str() : nullptr, id);
}

int CJxAPIImpl::dcl_load_dialogW(const wchar_t* fileName, int* id)
{
  useCommandLine();
  return dlg_load_dialog(fileName, id);
}

int CJxAPIImpl::dcl_unload_dialog(int id) { return dlg_unload_dialog(id); }

int CJxAPIImpl::dcl_new_dialogA(const char* name, int id, void* callback, _dcl_hdlg** dialog)
{
  useCommandLine();
  const int result = dlg_new_dialogA(name ? wide(name).c_str() : nullptr, id, callback, dialog);
  if (result == kRtNormal)
    if (CJxLISP* lisp = GetJxLISPEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

int CJxAPIImpl::dcl_new_dialogW(const wchar_t* name, int id, void* callback, _dcl_hdlg** dialog)
{
  useCommandLine();
  const int result = dlg_new_dialogW(name, id, callback, dialog);
  if (result == kRtNormal)
    if (CJxLISP* lisp = GetJxLISPEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

int CJxAPIImpl::dcl_new_positioned_dialogA(const char* name, int id, void* callback, int x, int y,
                                           _dcl_hdlg** dialog)
{
  useCommandLine();
  const int result = dlg_new_positioned_dialogA(name ? wide(name).c_str() : nullptr, id, callback, x, y, dialog);
  if (result == kRtNormal)
    if (CJxLISP* lisp = GetJxLISPEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

int CJxAPIImpl::dcl_new_positioned_dialogW(const wchar_t* name, int id, void* callback, int x, int y,
                                           _dcl_hdlg** dialog)
{
  useCommandLine();
  const int result = dlg_new_positioned_dialogW(name, id, callback, x, y, dialog);
  if (result == kRtNormal)
    if (CJxLISP* lisp = GetJxLISPEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

int CJxAPIImpl::dcl_start_dialog(_dcl_hdlg* dialog, int* status)
{
  const int result = dlg_start_dialog(dialog, status);
  if (CJxLISP* lisp = GetJxLISPEngine())
    lisp->DialogEnded();
  return result;
}

int CJxAPIImpl::dcl_term_dialog()
{
  const int result = dlg_term_dialog();
  if (CJxLISP* lisp = GetJxLISPEngine())
    lisp->DialogsTerminated();
  return result;
}

int CJxAPIImpl::dcl_done_dialog(_dcl_hdlg* dialog, int status) { return dlg_done_dialog(dialog, status); }

int CJxAPIImpl::dcl_done_positioned_dialog(_dcl_hdlg* dialog, int status, int* x, int* y)
{
  return dlg_done_positioned_dialog(dialog, status, x, y);
}

int CJxAPIImpl::dcl_action_tileA(_dcl_hdlg* dialog, const char* key, void* callback)
{
  return dlg_action_tileA(dialog, key ? wide(key).c_str() : nullptr, callback);
}

int CJxAPIImpl::dcl_action_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* callback)
{
  return dlg_action_tileW(dialog, key, callback);
}

int CJxAPIImpl::dcl_set_tileA(_dcl_hdlg* dialog, const char* key, const char* value)
{
  return dcl_set_tileW(dialog, key ? wide(key).c_str() : nullptr, value ? wide(value).c_str() : nullptr);
}

int CJxAPIImpl::dcl_set_tileW(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* value)
{
  return dlg_set_tile(dialog, key, value);
}

int CJxAPIImpl::dcl_client_data_tileA(_dcl_hdlg* dialog, const char* key, void* data)
{
  return dlg_client_data_tileA(dialog, key ? wide(key).c_str() : nullptr, data);
}

int CJxAPIImpl::dcl_client_data_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* data)
{
  return dlg_client_data_tileW(dialog, key, data);
}

int CJxAPIImpl::dcl_get_tile_keyA(_dcl_htile* tile, char* out, int size)
{
  return narrowOut(out, size, [&](wchar_t* buffer, int n) { return dcl_get_tile_keyW(tile, buffer, n); });
}

int CJxAPIImpl::dcl_get_tile_keyW(_dcl_htile* tile, wchar_t* out, int size)
{
  return dlg_get_tile_key(tile, out, size);
}

int CJxAPIImpl::dcl_get_tileA(_dcl_hdlg* dialog, const char* key, char* out, int size)
{
  const std::wstring k = key ? wide(key) : std::wstring();
  return narrowOut(out, size,
                   [&](wchar_t* buffer, int n) { return dcl_get_tileW(dialog, key ? k.c_str() : nullptr, buffer, n); });
}

int CJxAPIImpl::dcl_get_tileW(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size)
{
  return dlg_get_tile(dialog, key, out, size);
}

int CJxAPIImpl::dcl_get_attrA(_dcl_hdlg* dialog, const char* key, const char* attribute, char* out, int size)
{
  const std::wstring k = key ? wide(key) : std::wstring(), a = attribute ? wide(attribute) : std::wstring();
  return narrowOut(out, size, [&](wchar_t* buffer, int n) {
    return dcl_get_attrW(dialog, key ? k.c_str() : nullptr, attribute ? a.c_str() : nullptr, buffer, n);
  });
}

int CJxAPIImpl::dcl_get_attrW(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* out,
                              int size)
{
  return dlg_get_attr(dialog, key, attribute, out, size);
}

int CJxAPIImpl::dcl_get_attr_stringA(_dcl_htile* tile, const char* attribute, char* out, int size)
{
  const std::wstring a = attribute ? wide(attribute) : std::wstring();
  return narrowOut(out, size, [&](wchar_t* buffer, int n) {
    return dcl_get_attr_stringW(tile, attribute ? a.c_str() : nullptr, buffer, n);
  });
}

int CJxAPIImpl::dcl_get_attr_stringW(_dcl_htile* tile, const wchar_t* attribute, wchar_t* out, int size)
{
  return dlg_get_attr_string(tile, attribute, out, size);
}

int CJxAPIImpl::dcl_start_listA(_dcl_hdlg* dialog, const char* key, int operation, int index)
{
  return dcl_start_listW(dialog, key ? wide(key).c_str() : nullptr, operation, index);
}

int CJxAPIImpl::dcl_start_listW(_dcl_hdlg* dialog, const wchar_t* key, int operation, int index)
{
  return dlg_start_list(dialog, key, operation, index);
}

int CJxAPIImpl::dcl_add_listA(const char* item) { return dcl_add_listW(item ? wide(item).c_str() : nullptr); }

int CJxAPIImpl::dcl_add_listW(const wchar_t* item) { return dlg_add_list(item); }

int CJxAPIImpl::dcl_get_list_stringA(_dcl_hdlg* dialog, const char* key, char* out, int size, int index)
{
  const std::wstring k = key ? wide(key) : std::wstring();
  return narrowOut(out, size, [&](wchar_t* buffer, int n) {
    return dcl_get_list_stringW(dialog, key ? k.c_str() : nullptr, buffer, n, index);
  });
}

int CJxAPIImpl::dcl_get_list_stringW(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size, int index)
{
  return dlg_get_list_string(dialog, key, out, size, index);
}

int CJxAPIImpl::dcl_end_list() { return dlg_end_list(); }

int CJxAPIImpl::dcl_mode_tileA(_dcl_hdlg* dialog, const char* key, int mode)
{
  return dcl_mode_tileW(dialog, key ? wide(key).c_str() : nullptr, mode);
}

int CJxAPIImpl::dcl_mode_tileW(_dcl_hdlg* dialog, const wchar_t* key, int mode)
{
  return dlg_mode_tile(dialog, key, mode);
}

int CJxAPIImpl::dcl_dimensions_tileA(_dcl_hdlg* dialog, const char* key, int* width, int* height)
{
  return dcl_dimensions_tileW(dialog, key ? wide(key).c_str() : nullptr, width, height);
}

int CJxAPIImpl::dcl_dimensions_tileW(_dcl_hdlg* dialog, const wchar_t* key, int* width, int* height)
{
  return dlg_dimensions_tile(dialog, key, width, height);
}

int CJxAPIImpl::dcl_start_imageA(_dcl_hdlg* dialog, const char* key)
{
  return dcl_start_imageW(dialog, key ? wide(key).c_str() : nullptr);
}

int CJxAPIImpl::dcl_start_imageW(_dcl_hdlg* dialog, const wchar_t* key) { return dlg_start_image(dialog, key); }

int CJxAPIImpl::dcl_fill_image(int x, int y, int width, int height, int color)
{
  return dlg_fill_image(x, y, width, height, color);
}

int CJxAPIImpl::dcl_slide_imageA(int x, int y, int width, int height, const char* slide)
{
  return dcl_slide_imageW(x, y, width, height, slide ? wide(slide).c_str() : nullptr);
}

int CJxAPIImpl::dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slide)
{
  return dlg_slide_image(x, y, width, height, slide);
}

int CJxAPIImpl::dcl_vector_image(int x1, int y1, int x2, int y2, int color)
{
  return dlg_vector_image(x1, y1, x2, y2, color);
}

int CJxAPIImpl::dcl_end_image() { return dlg_end_image(); }

// --- the second dialog interface: no engine

int CJxAPIImpl::dlg_DialogLoadA(const char*, int*) { return kRtError; }
int CJxAPIImpl::dlg_DialogLoadW(const wchar_t*, int*) { return kRtError; }
int CJxAPIImpl::dlg_DialogUnload(int) { return kRtError; }
int CJxAPIImpl::dlg_DialogNewA(const char*, int, krt_dlgcallbackA, void**) { return kRtError; }
int CJxAPIImpl::dlg_DialogNewW(const wchar_t*, int, krt_dlgcallbackW, void**) { return kRtError; }
int CJxAPIImpl::dlg_DialogNewPositionedA(const char*, int, krt_dlgcallbackA, int, int, void**) { return kRtError; }
int CJxAPIImpl::dlg_DialogNewPositionedW(const wchar_t*, int, krt_dlgcallbackW, int, int, void**) { return kRtError; }
int CJxAPIImpl::dlg_DialogStart(void*, int*, krt_dlgstartfn) { return kRtError; }
int CJxAPIImpl::dlg_DialogDone(void*, int) { return kRtError; }
int CJxAPIImpl::dlg_DialogDonePositioned(void*, int, int*, int*) { return kRtError; }
int CJxAPIImpl::dlg_DialogTerm() { return kRtError; }
int CJxAPIImpl::dlg_TileActionA(void*, const char*, krt_dlgcallbackA) { return kRtError; }
int CJxAPIImpl::dlg_TileActionW(void*, const wchar_t*, krt_dlgcallbackW) { return kRtError; }
int CJxAPIImpl::dlg_TileSetA(void*, const char*, const char*) { return kRtError; }
int CJxAPIImpl::dlg_TileSetW(void*, const wchar_t*, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_TileGetA(void*, const char*, char* out, int size) { return emptyOut(out, size); }
int CJxAPIImpl::dlg_TileGetW(void*, const wchar_t*, wchar_t*, int) { return kRtError; }
int CJxAPIImpl::dlg_TileClientDataA(void*, const char*, void*) { return kRtError; }
int CJxAPIImpl::dlg_TileClientDataW(void*, const wchar_t*, void*) { return kRtError; }
int CJxAPIImpl::dlg_TileModeA(void*, const char*, short) { return kRtError; }
int CJxAPIImpl::dlg_TileModeW(void*, const wchar_t*, short) { return kRtError; }
int CJxAPIImpl::dlg_TileDimensionsA(void*, const char*, short*, short*) { return kRtError; }
int CJxAPIImpl::dlg_TileDimensionsW(void*, const wchar_t*, short*, short*) { return kRtError; }
int CJxAPIImpl::dlg_TileSetFontA(void*, const char*, short) { return kRtError; }
int CJxAPIImpl::dlg_TileSetFontW(void*, const wchar_t*, short) { return kRtError; }
int CJxAPIImpl::dlg_ListStartA(void*, const char*, short, short) { return kRtError; }
int CJxAPIImpl::dlg_ListStartW(void*, const wchar_t*, short, short) { return kRtError; }
int CJxAPIImpl::dlg_ListAddA(const char*) { return kRtError; }
int CJxAPIImpl::dlg_ListAddW(const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_ListGetA(int*, char* out, int size) { return emptyOut(out, size); }
int CJxAPIImpl::dlg_ListGetW(int*, wchar_t*, int) { return kRtError; }
int CJxAPIImpl::dlg_ListEnd() { return kRtError; }
int CJxAPIImpl::dlg_ListSetTabStopsA(void*, const char*, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ListSetTabStopsW(void*, const wchar_t*, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_ListSetColumnWidthA(void*, const char*, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ListSetColumnWidthW(void*, const wchar_t*, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_SliderGetA(void*, const char*, int*, int*, int*, int*, int*) { return kRtError; }
int CJxAPIImpl::dlg_SliderGetW(void*, const wchar_t*, int*, int*, int*, int*, int*) { return kRtError; }
int CJxAPIImpl::dlg_SliderSetA(void*, const char*, int, int, int, int, int) { return kRtError; }
int CJxAPIImpl::dlg_SliderSetW(void*, const wchar_t*, int, int, int, int, int) { return kRtError; }
int CJxAPIImpl::dlg_ImageStartA(void*, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ImageStartW(void*, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_ImageEnd() { return kRtError; }
int CJxAPIImpl::dlg_ImageVector(short, short, short, short, short) { return kRtError; }
int CJxAPIImpl::dlg_ImageFill(short, short, short, short, short) { return kRtError; }
int CJxAPIImpl::dlg_ImageBmpA(short, short, short, short, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ImageBmpW(short, short, short, short, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_ImagePreviewBmpA(short, short, short, short, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ImagePreviewBmpW(short, short, short, short, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_ImageWmfA(short, short, short, short, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ImageWmfW(short, short, short, short, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_ImageSlideA(short, short, short, short, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ImageSlideW(short, short, short, short, const wchar_t*) { return kRtError; }
int CJxAPIImpl::dlg_ImageLibraryA(short, short, short, short, const char*, const char*) { return kRtError; }
int CJxAPIImpl::dlg_ImageLibraryW(short, short, short, short, const wchar_t*, const wchar_t*) { return kRtError; }
