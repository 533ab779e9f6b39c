#pragma once
// The user-interface manager as the model reaches it: through the registered
// system services; null while there are none (a model used on its own).
class CJxUI;
class CJxUIImpl;

CJxUI* JxGetUI();
// The manager of the running application; null before it exists.
CJxUIImpl* JxGetUIImpl();
// A new braced UUID from the manager, or made here when there is none.
class CJxString;
CJxString JxCreateUniqueID();
