/*
 * A thin QDialog base that stores a help flag and supplies a group name.
 */
#include "CJxDialog.h"

CJxDialog::CJxDialog(QWidget* parent, bool help, Qt::WindowFlags flags) : QDialog(parent, flags), m_help(help) {}
CJxDialog::~CJxDialog() = default;
QString CJxDialog::GetGroupName() { return QStringLiteral("dialog_data/"); }
