/*
 * Defines the view's destructor out of line, with default behaviour.
 */
#include "CJxView.h"

CJxView::~CJxView() = default;
