#pragma once
// The dialog engine: dialogs described in dialog files (see README.md), built
// as real Qt dialogs and driven by plain C functions. Every function answers
// 5100 on success and -5001 on failure (an unknown handle, key or file, a
// buffer too small to hold anything). Texts are wide; out buffers are sized
// in characters with the terminator: at most size - 1 characters are copied
// and a terminator is always written (a size below 1 writes nothing).
//
// Callbacks receive a packet that is valid during the call only. Those
// registered through the narrow variants (…A) receive the narrow packet,
// its texts in the locale's encoding.
#include <cstddef>

#if defined(JXDCL_BUILD)
#define JXDCL_API __attribute__((visibility("default")))
#else
#define JXDCL_API
#endif

struct _dcl_hdlg;
struct _dcl_htile;

// Why a tile's action runs.
enum JxDclReason {
  kDclReasonSelected = 1,   // a button pressed, a choice made, an edit left
  kDclReasonEdited = 2,     // an edit box's text changed
  kDclReasonDragged = 3,    // a slider moving
  kDclReasonDoubleClick = 4 // a list entry or image double-clicked
};

struct dcl_callback_packetW {
  _dcl_hdlg* dialog;
  _dcl_htile* tile;
  const wchar_t* value;
  void* client_data;
  int reason;
  int x, y; // an image button's clicked point
};

struct dcl_callback_packetA {
  _dcl_hdlg* dialog;
  _dcl_htile* tile;
  const char* value;
  void* client_data;
  int reason;
  int x, y;
};

typedef void (*dcl_callbackW)(dcl_callback_packetW* packet);
typedef void (*dcl_callbackA)(dcl_callback_packetA* packet);
// Where the engine's messages go (a file that does not load, an unknown
// dialog); standard error until one is set.
typedef void (*dcl_message_fn)(const wchar_t* line);

extern "C" {
JXDCL_API void dlg_set_message_function(dcl_message_fn function);

JXDCL_API int dlg_load_dialog(const wchar_t* fileName, int* id);
JXDCL_API int dlg_unload_dialog(int id);
JXDCL_API int dlg_new_dialogW(const wchar_t* name, int id, void* callback, _dcl_hdlg** dialog);
JXDCL_API int dlg_new_dialogA(const wchar_t* name, int id, void* callback, _dcl_hdlg** dialog);
JXDCL_API int dlg_new_positioned_dialogW(const wchar_t* name, int id, void* callback, int x, int y,
                                         _dcl_hdlg** dialog);
JXDCL_API int dlg_new_positioned_dialogA(const wchar_t* name, int id, void* callback, int x, int y,
                                         _dcl_hdlg** dialog);
JXDCL_API int dlg_start_dialog(_dcl_hdlg* dialog, int* status);
JXDCL_API int dlg_term_dialog();
JXDCL_API int dlg_done_dialog(_dcl_hdlg* dialog, int status);
JXDCL_API int dlg_done_positioned_dialog(_dcl_hdlg* dialog, int status, int* x, int* y);
JXDCL_API int dlg_action_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* callback);
JXDCL_API int dlg_action_tileA(_dcl_hdlg* dialog, const wchar_t* key, void* callback);
JXDCL_API int dlg_set_tile(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* value);
JXDCL_API int dlg_client_data_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* data);
JXDCL_API int dlg_client_data_tileA(_dcl_hdlg* dialog, const wchar_t* key, void* data);
JXDCL_API int dlg_get_tile_key(_dcl_htile* tile, wchar_t* out, int size);
JXDCL_API int dlg_get_tile(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size);
JXDCL_API int dlg_get_attr(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* out, int size);
JXDCL_API int dlg_get_attr_string(_dcl_htile* tile, const wchar_t* attribute, wchar_t* out, int size);
// Lists: operation 1 changes the entry at index, 2 appends, 3 (or any other)
// starts a new list; the items added go in at dlg_end_list.
JXDCL_API int dlg_start_list(_dcl_hdlg* dialog, const wchar_t* key, int operation, int index);
JXDCL_API int dlg_add_list(const wchar_t* item);
JXDCL_API int dlg_get_list_string(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size, int index);
JXDCL_API int dlg_end_list();
// Modes: 0 enabled, 1 disabled, 2 focus, 3 edit text selected, 4 highlight
// flipped.
JXDCL_API int dlg_mode_tile(_dcl_hdlg* dialog, const wchar_t* key, int mode);
JXDCL_API int dlg_dimensions_tile(_dcl_hdlg* dialog, const wchar_t* key, int* width, int* height);
// Images: drawn between start and end in pixels of the tile, colours by
// colour number (-2 the dialog's background, -15 black, 0 to 255 the
// drawing colours).
JXDCL_API int dlg_start_image(_dcl_hdlg* dialog, const wchar_t* key);
JXDCL_API int dlg_vector_image(int x1, int y1, int x2, int y2, int color);
JXDCL_API int dlg_fill_image(int x, int y, int width, int height, int color);
// No slide format is read: always -5001.
JXDCL_API int dlg_slide_image(int x, int y, int width, int height, const wchar_t* slide);
JXDCL_API int dlg_end_image();
}
