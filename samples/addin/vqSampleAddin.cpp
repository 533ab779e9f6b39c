// A sample add-in, built from the SDK's include folder alone and linked with
// libvqInterface and libvqLibrary only. When the host connects it, it opens
// the drawing named by VQ_SAMPLE_ADDIN_DRAWING, prints the names of its
// layers and block definitions in order, adds the layer "FROM-ADDIN" (and
// tries once more, which finds it there), gives it colour 1 and saves the
// drawing as R2010 ASCII DXF under the name VQ_SAMPLE_ADDIN_SAVE_AS, never
// over an existing file. Without those two variables it only connects.
//
// The drawing is opened hidden, as a drawing of its own with no window: the
// program's documents never see the change, so a save that is refused
// leaves nothing for the program to save over the input when it quits,
// also when the program has the same drawing open.
//
// Everything it prints starts with "sample add-in: "; a step that fails
// says so with the status it got and ends the run.
#include <vqInterfaceClient.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

vqApplication_c* g_application = nullptr;

// UTF-8 from the environment to the value type's UTF-32; a malformed
// sequence gives U+FFFD.
vqString fromUtf8(const char* s)
{
  std::wstring out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    unsigned long c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0)
      c = 0xFFFD;
    else if (more)
      c &= 0x3F >> more;
    for (; more > 0; --more) {
      if ((*p & 0xC0) != 0x80) {
        c = 0xFFFD;
        break;
      }
      c = (c << 6) | (*p++ & 0x3F);
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return vqString(out.c_str());
}

std::string toUtf8(vqString const& text)
{
  std::string out;
  for (const wchar_t* p = text; *p; ++p) {
    const unsigned long c = static_cast<unsigned long>(*p);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void say(const std::string& line)
{
  std::printf("sample add-in: %s\n", line.c_str());
  std::fflush(stdout);
}

// False (and says so) unless the status is 1.
bool ok(int status, const char* step)
{
  if (status == 1)
    return true;
  say(std::string(step) + " failed (status " + std::to_string(status) + ")");
  return false;
}

const char* resultName(vqCreateObjectResult_e r)
{
  switch (r) {
  case vqCreateObjectResult_Success:
    return "Success";
  case vqCreateObjectResult_AlreadyExists:
    return "AlreadyExists";
  case vqCreateObjectResult_Error:
    return "Error";
  }
  return "?";
}

// Deletes the wrappers an array holds.
void drop(vqObjectPtrArray& objects)
{
  for (unsigned int i = 0; i < objects.getSize(); ++i)
    delete objects[i];
  objects.clear();
}

void listLayers(vqLayerManager_c* layers)
{
  vqObjectPtrArray all;
  if (ok(layers->GetLayers(&all), "GetLayers"))
    for (unsigned int i = 0; i < all.getSize(); ++i) {
      vqString name;
      if (all[i] && ok(static_cast<vqLayer_c*>(all[i])->get_Name(&name), "get_Name"))
        say("layer: " + toUtf8(name));
    }
  drop(all);
}

void listBlocks(vqDocument_c* document)
{
  vqObjectPtrArray all;
  if (ok(document->GetBlockDefinitions(&all), "GetBlockDefinitions"))
    for (unsigned int i = 0; i < all.getSize(); ++i) {
      vqString name;
      if (all[i] && ok(static_cast<vqBlockDefinition_c*>(all[i])->GetName(&name), "GetName"))
        say("block: " + toUtf8(name));
    }
  drop(all);
}

// Adds FROM-ADDIN in colour 1; true when it all went through.
bool addLayer(vqApplication_c* app, vqLayerManager_c* layers)
{
  const vqString name(L"FROM-ADDIN");
  vqLayer_c* layer = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  if (!ok(layers->CreateLayer(name, &layer, &result), "CreateLayer"))
    return false;
  say(std::string("create FROM-ADDIN: ") + resultName(result));
  vqLayer_c* again = nullptr;
  vqCreateObjectResult_e second = vqCreateObjectResult_Error;
  bool done = ok(layers->CreateLayer(name, &again, &second), "CreateLayer again");
  if (done)
    say(std::string("create FROM-ADDIN again: ") + resultName(second) +
        ", the same layer: " + std::to_string(layer && again ? layer->IsSame(again) : 0));
  vqColor_c* red = nullptr;
  done = done && layer && ok(app->GetColorByIndex(1, &red), "GetColorByIndex") && ok(layer->put_Color(red), "put_Color");
  if (done) {
    vqColor_c* now = nullptr;
    long index = -1;
    if (ok(layer->get_Color(&now), "get_Color") && ok(now->GetColorIndex(&index), "GetColorIndex"))
      say("colour of FROM-ADDIN: " + std::to_string(index));
    delete now;
  }
  delete red;
  delete again;
  delete layer;
  return done;
}

void run(vqApplication_c* app, const char* drawing, const char* saveAs)
{
  vqDocument_c* document = nullptr;
  if (!ok(app->OpenDocument(fromUtf8(drawing), vqDocumentOpen_Hidden, &document), "OpenDocument") || !document) {
    delete document;
    return;
  }
  say(std::string("opened ") + drawing);
  vqLayerManager_c* layers = nullptr;
  if (ok(document->GetLayerManager(&layers), "GetLayerManager") && layers) {
    listLayers(layers);
    listBlocks(document);
    if (addLayer(app, layers)) {
      vqDocumentSaveError_e errors = vqDocumentSave_GenericError;
      if (ok(document->SaveAs2(fromUtf8(saveAs), vqDocumentSaveAs_R2010_ASCII_DXF, false, &errors), "SaveAs2"))
        say(std::string("saved as ") + saveAs + " (errors " + std::to_string(errors) + ")");
    }
  }
  delete layers;
  delete document;
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool first, vqApplication_c* application)
{
  delete g_application;
  g_application = application;
  if (!first || !application)
    return false;
  const char* drawing = std::getenv("VQ_SAMPLE_ADDIN_DRAWING");
  const char* saveAs = std::getenv("VQ_SAMPLE_ADDIN_SAVE_AS");
  say("connected");
  if (drawing && *drawing && saveAs && *saveAs)
    run(application, drawing, saveAs);
  return true;
}

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  delete g_application;
  g_application = nullptr;
  return true;
}
