// The engine's C functions over the dialog files and dialogs.
#include "CJxDclDialog.h"
#include "CJxDclFile.h"
#include "JxDcl.h"
#include <QColor>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <map>
#include <memory>

namespace {
const int kOk = 5100;
const int kFail = -5001;

dcl_message_fn g_message = nullptr;

// The wide text lives only for this call, so a receiver must copy what it wants to keep. Without a
// receiver the line goes to stderr in the local 8-bit encoding.
void message(const QString& line)
{
  const std::wstring text = line.toStdWString();
  if (g_message) {
    g_message(text.c_str());
    return;
  }
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
}

// The map owns the loaded files, and erasing an entry destroys the file with its definitions. It
// is built on first use, not at start-up.
std::map<int, std::unique_ptr<CJxDclFile>>& files()
{
  static std::map<int, std::unique_ptr<CJxDclFile>> loaded;
  return loaded;
}
// The counter only rises, so the id of an unloaded file is not given out again. A failed load uses
// up no id.
int g_nextId = 1;

// A handle is the dialog's own pointer under an opaque type. IsLive is asked before the cast, so a
// handle it does not know gives null and the callers answer kFail.
CJxDclDialog* dialogOf(_dcl_hdlg* handle)
{
  return CJxDclDialog::IsLive(handle) ? reinterpret_cast<CJxDclDialog*>(handle) : nullptr;
}

CJxDclTile* tileOf(_dcl_hdlg* handle, const wchar_t* key)
{
  CJxDclDialog* dialog = dialogOf(handle);
  return dialog && key ? dialog->Find(QString::fromWCharArray(key)) : nullptr;
}

CJxDclTile* tileOf(_dcl_htile* handle)
{
  return CJxDclDialog::IsLiveTile(handle) ? reinterpret_cast<CJxDclTile*>(handle) : nullptr;
}

// Truncates to fit and still returns kOk: "Hello" into a size of 4 gives "Hel" and the terminator.
// size counts characters including the terminator, not bytes.
int copyOut(const QString& text, wchar_t* out, int size)
{
  if (!out || size < 1)
    return kFail;
  const std::wstring wide = text.toStdWString();
  const std::size_t n = std::min<std::size_t>(wide.size(), std::size_t(size - 1));
  wide.copy(out, n);
  out[n] = L'\0';
  return kOk;
}

// The new dialog belongs to nobody here: dlg_start_dialog deletes it after its run, and
// dlg_term_dialog deletes it if it never ran. *out is nulled first, so it stays null on failure.
int newDialog(const wchar_t* name, int id, void* callback, bool narrow, int x, int y, _dcl_hdlg** out)
{
  if (out)
    *out = nullptr;
  if (!name || !out)
    return kFail;
  auto file = files().find(id);
  const QString dialogName = QString::fromWCharArray(name);
  const CJxDclTileDef* def = file == files().end() ? nullptr : file->second->FindDialog(dialogName);
  if (!def)
    return kFail;
  auto* dialog = new CJxDclDialog(*def, dialogName, callback, narrow);
  // The entry points without a position pass -1, -1, which leaves the placing alone. One negative
  // coordinate is enough to skip the move.
  if (x >= 0 && y >= 0)
    dialog->move(x, y);
  *out = reinterpret_cast<_dcl_hdlg*>(dialog);
  return kOk;
}

// The list being filled between dlg_start_list and dlg_end_list.
struct PendingList {
  // The handle and key are kept instead of the tile pointer, so the tile is looked up anew at the
  // end and a dialog closed meanwhile is noticed.
  _dcl_hdlg* dialog = nullptr;
  QString key;
  // Any value but 1 and 2 replaces the whole list.
  int operation = 3;
  int index = 0;
  QStringList items;
  bool open = false;
} g_list;

// The image being drawn between dlg_start_image and dlg_end_image.
struct PendingImage {
  _dcl_hdlg* dialog = nullptr;
  QString key;
  bool open = false;
} g_image;

// Looks the tile up anew on each drawing call; null when no image is open or its dialog or tile
// can no longer be found.
CJxDclTile* pendingImage()
{
  return g_image.open ? tileOf(g_image.dialog, g_image.key.toStdWString().c_str()) : nullptr;
}

// The widget matters only for -2 and -16, which take its window background, or light gray without
// a widget. Numbers outside the handled ranges give black.
QColor colourOf(int number, const QWidget* widget)
{
  static const QColor basic[] = {Qt::black, Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta,
                                 Qt::white, QColor(128, 128, 128), QColor(192, 192, 192)};
  if (number == -2 || number == -16)
    return widget ? widget->palette().color(QPalette::Window) : QColor(Qt::lightGray);
  if (number == -15)
    return Qt::black;
  if (number >= 0 && number <= 9)
    return basic[number];
  // Each block of ten shares a hue, 15 degrees on from the block before, and the last digit
  // darkens it by 20 a step. For 95 the hue is 8 * 15 = 120 and the value 255 - 5 * 20 = 155.
  if (number >= 10 && number <= 255)
    return QColor::fromHsv(((number - 10) / 10) * 15 % 360, 255, 255 - (number % 10) * 20);
  return Qt::black;
}
} // namespace

extern "C" {

// Passing null brings back the output to stderr.
void dlg_set_message_function(dcl_message_fn function) { g_message = function; }

int dlg_load_dialog(const wchar_t* fileName, int* id)
{
  if (id)
    *id = -1;
  if (!fileName || !id)
    return kFail;
  auto file = std::make_unique<CJxDclFile>();
  QString error;
  if (!file->Load(QString::fromWCharArray(fileName), error)) {
    message(error);
    return kFail;
  }
  *id = g_nextId++;
  files()[*id] = std::move(file);
  return kOk;
}

int dlg_unload_dialog(int id) { return files().erase(id) ? kOk : kFail; }

int dlg_new_dialogW(const wchar_t* name, int id, void* callback, _dcl_hdlg** dialog)
{
  return newDialog(name, id, callback, false, -1, -1, dialog);
}

int dlg_new_dialogA(const wchar_t* name, int id, void* callback, _dcl_hdlg** dialog)
{
  return newDialog(name, id, callback, true, -1, -1, dialog);
}

int dlg_new_positioned_dialogW(const wchar_t* name, int id, void* callback, int x, int y, _dcl_hdlg** dialog)
{
  return newDialog(name, id, callback, false, x, y, dialog);
}

int dlg_new_positioned_dialogA(const wchar_t* name, int id, void* callback, int x, int y, _dcl_hdlg** dialog)
{
  return newDialog(name, id, callback, true, x, y, dialog);
}

int dlg_start_dialog(_dcl_hdlg* handle, int* status)
{
  CJxDclDialog* dialog = dialogOf(handle);
  if (status)
    *status = 0;
  // A dialog already running is refused: a second start from one of its callbacks would delete it
  // while the outer Run is still using it.
  if (!dialog || dialog->IsRunning())
    return kFail;
  const int result = dialog->Run();
  if (status)
    *status = result;
  // The handle is dead from here on, so values have to be read from the tiles while the dialog
  // still runs, for instance in a callback.
  delete dialog;
  return kOk;
}

int dlg_term_dialog()
{
  for (CJxDclDialog* dialog : CJxDclDialog::LiveDialogs()) {
    // A running dialog is only told to finish, with status 0, because the dlg_start_dialog call
    // waiting in Run still uses it and deletes it afterwards. One that never started has no such
    // owner and is deleted here.
    if (dialog->IsRunning())
      dialog->Finish(0);
    else
      delete dialog;
  }
  g_list.open = false;
  g_image.open = false;
  return kOk;
}

int dlg_done_dialog(_dcl_hdlg* handle, int status)
{
  CJxDclDialog* dialog = dialogOf(handle);
  if (!dialog)
    return kFail;
  dialog->Finish(status);
  return kOk;
}

int dlg_done_positioned_dialog(_dcl_hdlg* handle, int status, int* x, int* y)
{
  CJxDclDialog* dialog = dialogOf(handle);
  if (!dialog)
    return kFail;
  if (x)
    *x = dialog->x();
  if (y)
    *y = dialog->y();
  dialog->Finish(status);
  return kOk;
}

static int actionTile(_dcl_hdlg* handle, const wchar_t* key, void* callback, bool narrow)
{
  CJxDclTile* tile = tileOf(handle, key);
  if (!tile)
    return kFail;
  // The pointer and its flag must be set together, as the untyped pointer alone does not tell
  // whether it came through the W or the A function.
  tile->callback = callback;
  tile->narrowCallback = narrow;
  return kOk;
}

int dlg_action_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* callback)
{
  return actionTile(dialog, key, callback, false);
}

int dlg_action_tileA(_dcl_hdlg* dialog, const wchar_t* key, void* callback)
{
  return actionTile(dialog, key, callback, true);
}

int dlg_set_tile(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* value)
{
  CJxDclTile* tile = tileOf(dialog, key);
  if (!tile || !value)
    return kFail;
  tile->SetValue(QString::fromWCharArray(value));
  return kOk;
}

static int clientData(_dcl_hdlg* handle, const wchar_t* key, void* data, bool narrow)
{
  CJxDclTile* tile = tileOf(handle, key);
  if (!tile)
    return kFail;
  tile->clientData = data;
  tile->narrowClientData = narrow;
  return kOk;
}

int dlg_client_data_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* data)
{
  return clientData(dialog, key, data, false);
}

int dlg_client_data_tileA(_dcl_hdlg* dialog, const wchar_t* key, void* data)
{
  return clientData(dialog, key, data, true);
}

int dlg_get_tile_key(_dcl_htile* handle, wchar_t* out, int size)
{
  CJxDclTile* tile = tileOf(handle);
  if (!tile) {
    // The buffer is emptied on failure too, so a caller that ignores the result does not read old
    // text.
    copyOut(QString(), out, size);
    return kFail;
  }
  return copyOut(tile->key, out, size);
}

int dlg_get_tile(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size)
{
  CJxDclTile* tile = tileOf(dialog, key);
  if (!tile) {
    copyOut(QString(), out, size);
    return kFail;
  }
  return copyOut(tile->Value(), out, size);
}

int dlg_get_attr(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* out, int size)
{
  CJxDclTile* tile = tileOf(dialog, key);
  // Names are stored in lower case, hence toLower. The contains test tells an attribute that is
  // absent (kFail) from one written with an empty value (kOk and an empty text).
  if (!tile || !attribute || !tile->def->attrs.contains(QString::fromWCharArray(attribute).toLower())) {
    copyOut(QString(), out, size);
    return kFail;
  }
  return copyOut(tile->def->attr(QString::fromWCharArray(attribute).toLower()), out, size);
}

int dlg_get_attr_string(_dcl_htile* handle, const wchar_t* attribute, wchar_t* out, int size)
{
  CJxDclTile* tile = tileOf(handle);
  if (!tile || !attribute || !tile->def->attrs.contains(QString::fromWCharArray(attribute).toLower())) {
    copyOut(QString(), out, size);
    return kFail;
  }
  return copyOut(tile->def->attr(QString::fromWCharArray(attribute).toLower()), out, size);
}

int dlg_start_list(_dcl_hdlg* dialog, const wchar_t* key, int operation, int index)
{
  CJxDclTile* tile = tileOf(dialog, key);
  // Drops a list left unfinished, even when this call then fails. There is one pending list for
  // all dialogs, so two cannot be filled at once.
  g_list = PendingList();
  if (!tile || (tile->kind() != QLatin1String("list_box") && tile->kind() != QLatin1String("popup_list")))
    return kFail;
  g_list.dialog = dialog;
  g_list.key = tile->key;
  g_list.operation = operation;
  g_list.index = index;
  g_list.open = true;
  return kOk;
}

int dlg_add_list(const wchar_t* item)
{
  if (!g_list.open || !item)
    return kFail;
  // Only collected here; the tile keeps its old list until dlg_end_list.
  g_list.items << QString::fromWCharArray(item);
  return kOk;
}

int dlg_end_list()
{
  if (!g_list.open)
    return kFail;
  g_list.open = false;
  CJxDclTile* tile = tileOf(g_list.dialog, g_list.key.toStdWString().c_str());
  if (!tile)
    return kFail;
  // Overwrites entries from index on without growing the list. With three entries, index 2 and two
  // items, entry 2 is replaced and the second item is dropped.
  if (g_list.operation == 1) {
    for (int i = 0; i < g_list.items.size(); ++i)
      if (g_list.index + i >= 0 && g_list.index + i < tile->list.size())
        tile->list[g_list.index + i] = g_list.items[i];
  } else if (g_list.operation == 2) {
    tile->list << g_list.items;
  } else {
    tile->list = g_list.items;
  }
  // The steps above change only the stored list, so ApplyList has to follow them for every
  // operation.
  tile->ApplyList();
  g_list.items.clear();
  return kOk;
}

int dlg_get_list_string(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size, int index)
{
  CJxDclTile* tile = tileOf(dialog, key);
  if (!tile || index < 0 || index >= tile->list.size()) {
    copyOut(QString(), out, size);
    return kFail;
  }
  return copyOut(tile->list[index], out, size);
}

int dlg_mode_tile(_dcl_hdlg* dialog, const wchar_t* key, int mode)
{
  CJxDclTile* tile = tileOf(dialog, key);
  if (!tile || !tile->widget)
    return kFail;
  switch (mode) {
  case 0: tile->widget->setEnabled(true); break;
  case 1: tile->widget->setEnabled(false); break;
  case 2: tile->widget->setFocus(); break;
  case 3:
    tile->widget->setFocus();
    // Called by name because the widget's class is not known here. A widget without such a slot
    // just keeps the focus, and the result is still kOk.
    QMetaObject::invokeMethod(tile->widget, "selectAll");
    break;
  // Inverting twice restores the picture, so the same mode switches a highlight on and off.
  case 4: tile->image.invertPixels(); tile->widget->update(); break;
  default: return kFail;
  }
  return kOk;
}

int dlg_dimensions_tile(_dcl_hdlg* dialog, const wchar_t* key, int* width, int* height)
{
  CJxDclTile* tile = tileOf(dialog, key);
  if (!tile || !tile->widget)
    return kFail;
  // A tile with an image reports the pixel size to draw in; others report their size hint, which
  // can differ from the size on screen.
  const QSize size = tile->image.isNull() ? tile->widget->sizeHint() : tile->image.size();
  if (width)
    *width = size.width();
  if (height)
    *height = size.height();
  return kOk;
}

int dlg_start_image(_dcl_hdlg* dialog, const wchar_t* key)
{
  CJxDclTile* tile = tileOf(dialog, key);
  g_image = PendingImage();
  // Only a tile that already has an image can be drawn on, so the drawing calls need no such
  // check.
  if (!tile || tile->image.isNull())
    return kFail;
  g_image.dialog = dialog;
  g_image.key = tile->key;
  g_image.open = true;
  return kOk;
}

int dlg_vector_image(int x1, int y1, int x2, int y2, int color)
{
  CJxDclTile* tile = pendingImage();
  if (!tile)
    return kFail;
  // Paints into the stored image, not on the widget; dlg_end_image asks for the repaint. The
  // painter ends with the function, which frees the image for the next one.
  QPainter painter(&tile->image);
  painter.setPen(colourOf(color, tile->widget));
  painter.drawLine(x1, y1, x2, y2);
  return kOk;
}

int dlg_fill_image(int x, int y, int width, int height, int color)
{
  CJxDclTile* tile = pendingImage();
  if (!tile)
    return kFail;
  QPainter painter(&tile->image);
  // The far edges are exclusive: x 10 with width 5 fills columns 10 to 14.
  painter.fillRect(x, y, width, height, colourOf(color, tile->widget));
  return kOk;
}

int dlg_slide_image(int, int, int, int, const wchar_t*) { return kFail; }

int dlg_end_image()
{
  // Must come before open is cleared, since pendingImage returns null for a closed image.
  CJxDclTile* tile = pendingImage();
  g_image.open = false;
  if (!tile)
    return kFail;
  tile->widget->update();
  return kOk;
}

} // extern "C"
