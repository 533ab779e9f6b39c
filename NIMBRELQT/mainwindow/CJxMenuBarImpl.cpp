/*
 * Gives the menu bar its fixed object name, MenuBar, when constructed.
 */
#include "CJxMenuBarImpl.h"

CJxMenuBarImpl::CJxMenuBarImpl(QWidget* parent) : QMenuBar(parent) { setObjectName(QStringLiteral("MenuBar")); }

CJxMenuBarImpl::~CJxMenuBarImpl() = default;
