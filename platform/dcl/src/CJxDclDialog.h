#pragma once
// One dialog of a dialog file as a real Qt dialog: its tiles with their
// widgets, values, lists, images, actions and client data. The engine's C
// functions find dialogs and tiles through the live sets here, so a handle
// that is gone is refused rather than followed.
#include "CJxDclFile.h"
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QButtonGroup;
class QBoxLayout;
class QWidget;
class CJxDclDialog;

// One tile of a running dialog; its address is the tile handle.
class CJxDclTile {
public:
  CJxDclDialog* dialog = nullptr;
  const CJxDclTileDef* def = nullptr;
  QString key;
  QWidget* widget = nullptr;
  QButtonGroup* radios = nullptr; // a radio row's or column's buttons
  QStringList list;               // list_box, popup_list
  QImage image;                   // image, image_button
  void* callback = nullptr;
  bool narrowCallback = false;
  void* clientData = nullptr;
  bool narrowClientData = false;

  QString kind() const { return def->kind; }
  QString Label() const;
  // The value as get_tile answers it.
  QString Value() const;
  void SetValue(const QString& value);
  void ApplyList();
};

class CJxDclDialog : public QDialog {
  Q_OBJECT
public:
  CJxDclDialog(const CJxDclTileDef& def, const QString& name, void* callback, bool narrowCallback);
  ~CJxDclDialog() override;

  static bool IsLive(const void* dialog);
  static bool IsLiveTile(const void* tile);
  static std::vector<CJxDclDialog*> LiveDialogs();

  CJxDclTile* Find(const QString& key) const;
  QString GetName() const { return m_name; }
  QString Caption() const;

  // Runs the dialog: modal on a display; headless the default button is
  // pressed at once (its label goes to standard error) and a dialog still
  // open after its action ends as cancelled.
  int Run();
  // Ends the dialog with the status (also before it runs: it then ends at
  // once when started).
  void Finish(int status);
  bool IsDone() const { return m_done; }
  bool IsRunning() const { return m_running; }
  int GetStatus() const { return m_status; }

  // A tile's action: its own callback, else the dialog's, else the
  // built-in one of OK (status 1) and cancel (status 0) tiles.
  void Fire(CJxDclTile* tile, int reason, int x = 0, int y = 0);

  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void build(const CJxDclTileDef& def, QBoxLayout* layout, CJxDclTile* radioParent);
  QWidget* makeTile(const CJxDclTileDef& def, CJxDclTile* radioParent);
  CJxDclTile* addTile(const CJxDclTileDef& def);
  CJxDclTile* defaultButton() const;
  CJxDclTile* cancelButton() const;

  QString m_name;
  std::unique_ptr<CJxDclTileDef> m_def;
  std::vector<std::unique_ptr<CJxDclTile>> m_tiles;
  std::vector<std::unique_ptr<CJxDclTileDef>> m_madeDefs; // the OK and cancel rows' buttons
  void* m_callback;
  bool m_narrowCallback;
  bool m_done = false;
  bool m_running = false;
  int m_status = 0;
};
