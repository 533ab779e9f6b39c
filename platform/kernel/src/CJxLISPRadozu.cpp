#include "CJxLISPRadozu.h"

CJxLISPRadozu::~CJxLISPRadozu() = default;
