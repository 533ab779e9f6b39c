/*
 * Runs a typed layer command as a loop: it asks for an option, asks for names, carries the option
 * out on the layer table and asks again. Lists of names go through matching(), which works on a
 * snapshot of the table from layersOf(), and the changes then open the records one by one for
 * writing. Make, Set and New look up single names with layerNamed() instead, so wildcards mean
 * nothing to them. Nothing is kept between runs; the one lasting object is the static command,
 * which has to be registered before use and unregistered before the module goes away.
 */
#include "CJxLayerCommand.h"
#include "JxCommandNames.h"
#include <JxDrawSpace.h>
#include <OdDbDatabase.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableIterator.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <OdUtWcMatch.h>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxLayerCommand", text); }
OdString od(const QString& s) { return OdString(s.toStdWString()); }
QString qs(const OdString& s) { return QString::fromStdWString(std::wstring(s.c_str())); }
void say(OdEdUserIO* io, const QString& text) { io->putString(od(QLatin1Char('\n') + text)); }

// A copy of what the command needs to know of a record, so that no record has to stay open while
// the list is walked and changed.
struct Layer {
  OdDbObjectId id;
  QString name;
};

// The drawing's layers, in the table's order.
std::vector<Layer> layersOf(OdDbDatabase* db)
{
  std::vector<Layer> all;
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  if (table.isNull())
    return all;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject().get());
    if (!layer.isNull())
      all.push_back(Layer{it->getRecordId(), qs(layer->getName())});
  }
  return all;
}

// Finds a layer by its whole name, ignoring case, and gives a null id when there is none; callers
// test that with isNull(). It reads the table afresh on each call, so a layer created a moment ago
// is found.
OdDbObjectId layerNamed(OdDbDatabase* db, const QString& name)
{
  for (const Layer& layer : layersOf(db))
    if (layer.name.compare(name, Qt::CaseInsensitive) == 0)
      return layer.id;
  return OdDbObjectId();
}

// A layer name the table takes: not empty, none of the characters that
// names of records may not hold.
bool validName(const QString& name)
{
  // The comma is also the separator of name lists, and * and ? are wildcards in matching(), so a
  // layer with one of them in its name could not be addressed plainly. Control characters, below
  // 32, are refused too, and the length must be 1 to 255.
  static const QString kRefused = QStringLiteral("<>/\\\":;?*|,=`");
  if (name.isEmpty() || name.size() > 255)
    return false;
  for (const QChar c : name)
    if (kRefused.contains(c) || c.unicode() < 32)
      return false;
  return true;
}

// Expects a name that validName() accepts and layerNamed() does not find; both callers check this
// first. The record gets its name and the Continuous line type before it is added, and the id
// returned is the one the table gave it.
OdDbObjectId createLayer(OdDbDatabase* db, const QString& name)
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
  if (table.isNull())
    throw OdError(eNotApplicable);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(od(name));
  layer->setLinetypeObjectId(db->getLinetypeContinuousId());
  return table->add(layer);
}

// The layers a list of names or patterns matches; each named layer that
// is missing is told.
std::vector<Layer> matching(OdDbDatabase* db, OdEdUserIO* io, const QString& list)
{
  // The result follows the order of the patterns, and within one pattern the order of the table.
  // With layers AB and AC, the list "AC,A*" gives AC, then AB.
  std::vector<Layer> found;
  const std::vector<Layer> all = layersOf(db);
  for (const QString& part : list.split(QLatin1Char(','), QString::SkipEmptyParts)) {
    const QString pattern = part.trimmed();
    if (pattern.isEmpty())
      continue;
    bool any = false;
    for (const Layer& layer : all) {
      if (!odutWcMatch(od(layer.name), od(pattern), true))
        continue;
      any = true;
      // A layer that two patterns match is taken once, so it is neither listed nor changed twice.
      bool already = false;
      for (const Layer& f : found)
        already = already || f.id == layer.id;
      if (!already)
        found.push_back(layer);
    }
    if (!any)
      say(io, tr("Cannot find layer \"%1\".").arg(pattern));
  }
  return found;
}

// Asks for a line of text and trims it. Callers take an empty result as no answer, except the
// listing, which turns it into "*".
QString nameAnswer(OdEdUserIO* io, const QString& prompt)
{
  return qs(io->getString(od(QLatin1Char('\n') + prompt), OdEd::kInpDefault)).trimmed();
}

// Makes the layer current: a frozen layer can't be.
void makeCurrent(OdDbDatabase* db, OdEdUserIO* io, const OdDbObjectId& id, const QString& name)
{
  // Opened for reading, since making a layer current changes the drawing's CLAYER and not the
  // record. The frozen test matters for Make as well as Set, because Make may name a layer that
  // already exists.
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject().get());
  if (layer.isNull())
    return;
  if (layer->isFrozen()) {
    say(io, tr("Cannot set a frozen layer current: \"%1\".").arg(name));
    return;
  }
  db->setCLAYER(id);
}

// Changes each layer the answer names; the current layer is never frozen.
void changeLayers(OdDbDatabase* db, OdEdUserIO* io, const QString& prompt, bool refuseCurrent,
                  const std::function<void(OdDbLayerTableRecord*)>& change)
{
  const QString list = nameAnswer(io, prompt);
  if (list.isEmpty())
    return;
  for (const Layer& layer : matching(db, io, list)) {
    // Tested for each layer and not for the whole list, so the others still change. With layer 0
    // current and the answer "*", layer 0 is told as refused and the rest are frozen.
    if (refuseCurrent && layer.id == db->getCLAYER()) {
      say(io, tr("Cannot freeze layer \"%1\". It is the CURRENT layer.").arg(layer.name));
      continue;
    }
    // The record is open for writing just for this turn of the loop; the change function must not
    // keep the pointer it is given.
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(layer.id.openObject(OdDb::kForWrite).get());
    if (!record.isNull())
      change(record.get());
  }
}

void runLayer(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = JxDrawSpace::DatabaseOf(ctx);
  OdEdUserIO* io = JxDrawSpace::UserIOOf(ctx);
  if (!db || !io)
    throw OdError(eNotApplicable);
  // The translated words come first, then the untranslated ones after the underscore, in the same
  // order. The position in the list is the number the switch below tests: "?" is 0 and "Freeze" is
  // 7. A translation must keep the count and the order, or an option runs another one's case.
  const OdString keywords = od(tr("? Make Set New ON OFF Color Freeze Thaw LOck Unlock")) +
                            OdString(L" _? Make Set New ON OFF Color Freeze Thaw LOck Unlock");
  for (;;) {
    int option;
    try {
      // With kInpThrowEmpty, Enter alone arrives as OdEdEmptyInput, which ends the command
      // normally. Other exceptions are not caught here and leave the loop.
      option = io->getKeyword(od(tr("\nEnter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]: ")),
                              keywords, -1, OdEd::kInpThrowEmpty);
    } catch (const OdEdEmptyInput&) {
      return;
    }
    switch (option) {
    case 0: {
      QString list = nameAnswer(io, tr("Enter layer name(s) to list <*>: "));
      if (list.isEmpty())
        list = QStringLiteral("*");
      const OdDbObjectId current = db->getCLAYER();
      for (const Layer& layer : matching(db, io, list)) {
        OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::cast(layer.id.openObject().get());
        if (r.isNull())
          continue;
        say(io, QStringLiteral("%1%2 %3 %4 %5 %6")
                  .arg(layer.name, layer.id == current ? QStringLiteral(" (current)") : QString())
                  .arg(r->isOff() ? tr("off") : tr("on"))
                  .arg(r->isFrozen() ? tr("frozen") : tr("thawed"))
                  .arg(r->isLocked() ? tr("locked") : tr("unlocked"))
                  .arg(r->colorIndex()));
      }
      break;
    }
    case 1: {
      const QString name = nameAnswer(io, tr("Enter name for new layer (becomes the current layer): "));
      if (name.isEmpty())
        break;
      OdDbObjectId id = layerNamed(db, name);
      // The name is checked only when a layer has to be created; one that exists is made current
      // under whatever name it has.
      if (id.isNull()) {
        if (!validName(name)) {
          say(io, tr("\"%1\" is no valid layer name.").arg(name));
          break;
        }
        id = createLayer(db, name);
      }
      makeCurrent(db, io, id, name);
      break;
    }
    case 2: {
      const QString name = nameAnswer(io, tr("Enter layer name to make current: "));
      if (name.isEmpty())
        break;
      const OdDbObjectId id = layerNamed(db, name);
      if (id.isNull())
        say(io, tr("Cannot find layer \"%1\".").arg(name));
      else
        makeCurrent(db, io, id, name);
      break;
    }
    case 3: {
      const QString list = nameAnswer(io, tr("Enter name list for new layer(s): "));
      for (const QString& part : list.split(QLatin1Char(','), QString::SkipEmptyParts)) {
        const QString name = part.trimmed();
        // Existing names are passed over without a message. As the table is read again for each
        // part, "A,a" creates one layer, A.
        if (name.isEmpty() || !layerNamed(db, name).isNull())
          continue;
        if (validName(name))
          createLayer(db, name);
        else
          say(io, tr("\"%1\" is no valid layer name.").arg(name));
      }
      break;
    }
    case 4:
      changeLayers(db, io, tr("Enter name list of layer(s) to turn on: "), false,
                   [](OdDbLayerTableRecord* r) { r->setIsOff(false); });
      break;
    case 5:
      changeLayers(db, io, tr("Enter name list of layer(s) to turn off: "), false,
                   [](OdDbLayerTableRecord* r) { r->setIsOff(true); });
      break;
    case 6: {
      const QString value = nameAnswer(io, tr("Enter color number (1-255): "));
      bool number = false;
      const int index = value.toInt(&number);
      // An empty answer fails toInt() and is refused here too. The colour is settled before the
      // layers are asked for, so a bad number changes nothing.
      if (!number || index < 1 || index > 255) {
        say(io, tr("%1 is no colour number from 1 to 255.").arg(value));
        break;
      }
      changeLayers(db, io, tr("Enter name list of layer(s) for color %1: ").arg(index), false,
                   [index](OdDbLayerTableRecord* r) { r->setColorIndex(OdInt16(index)); });
      break;
    }
    case 7:
      // The one option that passes true, so that the current layer is left out.
      changeLayers(db, io, tr("Enter name list of layer(s) to freeze: "), true,
                   [](OdDbLayerTableRecord* r) { r->setIsFrozen(true); });
      break;
    case 8:
      changeLayers(db, io, tr("Enter name list of layer(s) to thaw: "), false,
                   [](OdDbLayerTableRecord* r) { r->setIsFrozen(false); });
      break;
    case 9:
      changeLayers(db, io, tr("Enter name list of layer(s) to lock: "), false,
                   [](OdDbLayerTableRecord* r) { r->setIsLocked(true); });
      break;
    case 10:
      changeLayers(db, io, tr("Enter name list of layer(s) to unlock: "), false,
                   [](OdDbLayerTableRecord* r) { r->setIsLocked(false); });
      break;
    // Reached by -1, the default given to getKeyword(), and ends the command.
    default:
      return;
    }
  }
}

class CJxLayerCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"JXLAYER"); }
  const OdString globalName() const override { return OdString(L"_-LAYER"); }
  const OdString localName() const override { return JxLocalNameOf(globalName()); }
  OdInt32 flags() const override { return OdInt32(OdEdCommand::kModal); }
  void execute(OdEdCommandContext* ctx) override { runLayer(ctx); }
  // The command object is static, so reference counting must not delete it; hence both counting
  // methods do nothing.
  void addRef() override {}
  void release() override {}
};

CJxLayerCommand g_layer;
} // namespace

void JxRegisterLayerCommand() { odedRegCmds()->addCommand(&g_layer); }

// Removal goes by group and global name, the same two that the object reported when it was added.
void JxUnregisterLayerCommand() { odedRegCmds()->removeCmd(g_layer.groupName(), g_layer.globalName()); }
