/*
 * Builds a QMenu under its parent and sets its object name.
 */
#include "CJxMenu.h"

CJxMenu::CJxMenu(const QString& name, QWidget* parent) : QMenu(parent) { setObjectName(name); }
CJxMenu::~CJxMenu() = default;
