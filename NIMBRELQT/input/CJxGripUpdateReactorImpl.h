#pragma once
// Keeps the grips of the selection in step with edits; an editor reactor.
#include <CJxEditorReactor.h>

class CJxGripUpdateReactorImpl : public CJxEditorReactor {
};
