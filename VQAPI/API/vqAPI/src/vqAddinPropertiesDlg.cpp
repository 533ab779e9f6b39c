/*
 * Shows one add-in record in a fixed-size modal dialog and writes the edited text back when the
 * user accepts. The constructor builds the widgets, wires the buttons and copies the record into
 * the line edits; run then shows the dialog, or only reports it when there is no user interface.
 * The record is touched twice, at construction and on OK, so it must stay alive until the dialog
 * has closed. Cancel leaves it as it was.
 */
#include "vqAddinPropertiesDlg.h"
#include "vqAddin.h"
#include <CJxMessageBox.h>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

// Translates in the fixed context "vqAddinPropertiesDlg"; a text with no translation there comes
// back unchanged.
QString said(const char* text) { return QCoreApplication::translate("vqAddinPropertiesDlg", text); }

// The object name is what edit() searches by, so renaming a field here also changes what its
// callers must ask for.
QLineEdit* makeEdit(QWidget* parent, const char* name)
{
  QLineEdit* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

// The buddy has to exist already, which is why the constructor creates the line edits before it
// places any label.
QLabel* makeLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy)
{
  QLabel* label = new QLabel(said(text), parent);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  return label;
}

// The fixed fields: read-only, on a grey ground in every colour group.
void makeFixed(QLineEdit* edit)
{
  // Read-only rather than disabled, so the text can still take focus, be selected and be copied.
  edit->setReadOnly(true);
  edit->setEnabled(true);
  QPalette palette = edit->palette();
  const QBrush grey(QColor(212, 208, 200), Qt::SolidPattern);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::Base, grey);
  edit->setPalette(palette);
}

} // namespace

vqAddinPropertiesDlg::vqAddinPropertiesDlg(vqAddin* record, QWidget* parent) : QDialog(parent), m_record(record)
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("vqAddinPropertiesDlg"));
  resize(384, 205);
  setWindowTitle(said("Add-in properties"));
  QGridLayout* outer = new QGridLayout(this);
  outer->setObjectName(QStringLiteral("gridLayout_2"));
  QGridLayout* grid = new QGridLayout;
  grid->setObjectName(QStringLiteral("gridLayout"));
  // Only the left and right margins become 10; top and bottom keep the values the layout reported.
  const QMargins margins = grid->contentsMargins();
  grid->setContentsMargins(10, margins.top(), 10, margins.bottom());

  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
  m_buttonBox->setStyleSheet(QStringLiteral("QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 1; "
                                            "dialog-ok-icon: url(:/images/check.png); "
                                            "dialog-cancel-icon: url(:/images/cancel.png); }"));
  m_pixmap = makeEdit(this, "edt_PixmapPath");
  m_pixmapButton = new QPushButton(this);
  m_pixmapButton->setObjectName(QStringLiteral("btn_GetPixmapPath"));
  m_pixmapButton->setIcon(QIcon(QStringLiteral(":/images/open_folder.png")));
  m_help = makeEdit(this, "edt_HelpString");
  m_name = makeEdit(this, "edt_Name");
  m_dllPath = makeEdit(this, "edt_DllPath");
  m_clsid = makeEdit(this, "edt_CLSID");
  makeFixed(m_dllPath);
  makeFixed(m_clsid);
  m_clsid->setFrame(true);

  // Rows run from CLSID in row 0 to the buttons in row 5, whatever the order of the calls. Column
  // 0 holds the labels. Edits span columns 1 and 2, except the pixmap edit, which leaves column 2
  // to its browse button.
  grid->addWidget(m_buttonBox, 5, 0, 1, 3);
  grid->addWidget(makeLabel(this, "lbl_Pixmap", "Pixmap:", m_pixmap), 4, 0, 1, 1);
  grid->addWidget(m_pixmap, 4, 1, 1, 1);
  grid->addWidget(m_pixmapButton, 4, 2, 1, 1);
  grid->addWidget(makeLabel(this, "lbl_HelpString", "Help string:", m_help), 3, 0, 1, 1);
  grid->addWidget(m_help, 3, 1, 1, 2);
  grid->addWidget(m_name, 2, 1, 1, 2);
  grid->addWidget(makeLabel(this, "lbl_Name", "Name:", m_name), 2, 0, 1, 1);
  grid->addWidget(makeLabel(this, "lbl__DllPath", "DLL path:", m_dllPath), 1, 0, 1, 1);
  grid->addWidget(m_dllPath, 1, 1, 1, 2);
  grid->addWidget(makeLabel(this, "lbl_CLSID", "CLSID:", m_clsid), 0, 0, 1, 1);
  grid->addWidget(m_clsid, 0, 1, 1, 2);
  outer->addLayout(grid, 0, 0, 1, 1);

  // Each call places its second widget after its first, so the chain must be built in this
  // sequence. Tab visits the editable fields first, then the buttons, and the two read-only fields
  // last.
  QWidget::setTabOrder(m_name, m_help);
  QWidget::setTabOrder(m_help, m_pixmap);
  QWidget::setTabOrder(m_pixmap, m_pixmapButton);
  QWidget::setTabOrder(m_pixmapButton, m_buttonBox);
  QWidget::setTabOrder(m_buttonBox, m_clsid);
  QWidget::setTabOrder(m_clsid, m_dllPath);

  // The record is written before the dialog closes with Accepted.
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, [this]() { on_buttonBox_accepted(); });
  // Qt runs the slots of one signal in the order they were connected, so this line has to stay
  // below the one that fills the record.
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_pixmapButton, &QPushButton::clicked, this, [this]() { on_btn_GetPixmapPath_clicked(); });

  // Equal minimum and maximum sizes stop the user from resizing the 384 by 205 dialog.
  setMinimumSize(size());
  setMaximumSize(size());
  setWindowFlags(Qt::WindowFlags(0x1003));

  // Without a record the fields stay empty, and accepting writes nothing.
  if (m_record) {
    m_clsid->setText(m_record->getAddinCLSID());
    m_dllPath->setText(QDir::toNativeSeparators(m_record->getDllPath()));
    m_name->setText(m_record->getName());
    m_help->setText(m_record->getHelp());
    m_pixmap->setText(QDir::toNativeSeparators(m_record->getBitmap()));
    m_name->setFocus();
  }
}

// Gives null when no line edit has that object name; labels are not matched, because the search is
// by type as well.
QLineEdit* vqAddinPropertiesDlg::edit(char const* objectName) const
{
  return findChild<QLineEdit*>(QLatin1String(objectName));
}

void vqAddinPropertiesDlg::on_btn_GetPixmapPath_clicked()
{
  const QString path =
    QFileDialog::getOpenFileName(this, said("Choose bitmap file"), QString(), said("Images (*.png *.bmp *.ico *.jpg)"));
  // A cancelled file dialog gives an empty path, and the old pixmap text is then kept.
  if (!path.isEmpty())
    m_pixmap->setText(path);
}

// Copies all five fields back, including the two read-only ones, which carry the text the
// constructor put there.
void vqAddinPropertiesDlg::on_buttonBox_accepted()
{
  if (!m_record)
    return;
  m_record->setAddinCLSID(m_clsid->text());
  m_record->setDllPath(m_dllPath->text());
  m_record->setName(m_name->text());
  m_record->setHelp(m_help->text());
  m_record->setBitmap(m_pixmap->text());
}

int vqAddinPropertiesDlg::run()
{
  // Headless, nobody could close a modal dialog and exec would block. The title goes to stderr
  // instead, and reject sets the code that result returns, so the caller sees a cancel and the
  // record is not written.
  if (CJxMessageBox::isHeadless()) {
    std::fprintf(stderr, "%s\n", windowTitle().toLocal8Bit().constData());
    std::fflush(stderr);
    reject();
    return result();
  }
  return exec();
}
