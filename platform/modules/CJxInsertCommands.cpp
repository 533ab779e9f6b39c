/*
 * Puts blocks and pictures into a drawing and changes properties of entities already there, as
 * commands on the kit's command stack. A command function takes the database and the user's input
 * from its command context, asks its questions in a fixed order, and reports trouble in two ways:
 * a message line for the user, then a thrown OdError that ends the command. The inserting
 * functions check the file and build its definition first, ask for the point next, and append the
 * new entity to the current space last. No state is kept between runs; the static command objects
 * at the end tie names to functions, and registering and removing both walk the same list.
 */
#include "CJxInsertCommands.h"
#include "JxModuleCommand.h"
#include <CJxCommandContext.h>
#include <CJxFile.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <JxDrawSpace.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTable.h>
#include <OdDbLinetypeTable.h>
#include <OdDbRasterImage.h>
#include <OdDbRasterImageDef.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Registering and removal must agree on this group, because a command is taken off the stack by
// its group and global name together.
const wchar_t* const kGroup = L"JXINSERT";

// The context string is part of the key under which translations are looked up, so renaming it
// would drop the texts back to their untranslated form.
QString tr(const char* text) { return QCoreApplication::translate("CJxInsertCommands", text); }
OdString od(const QString& s) { return OdString(s.toStdWString()); }
QString qs(const OdString& s) { return QString::fromStdWString(std::wstring(s.c_str())); }

// Each message and prompt a line of its own.
void say(OdEdUserIO* io, const QString& text) { io->putString(od(QLatin1Char('\n') + text)); }

// The file a command was given: only a regular file is read (a pipe or a
// device could block the reading); else the command says so and fails.
QString fileAnswer(OdEdUserIO* io, const QString& prompt)
{
  const QString file = qs(io->getString(od(QLatin1Char('\n') + prompt), OdEd::kInpDefault)).trimmed();
  // Enter alone, or only blanks, counts as cancelling and not as a bad file name, so no message is
  // given.
  if (file.isEmpty())
    throw OdEdCancel();
  // A relative answer is resolved against the process's current directory here, once, so that the
  // check below and the callers work with the same full path.
  const QString path = QFileInfo(file).absoluteFilePath();
  if (!CJxFile::IsRegularFile(CJxString(path))) {
    say(io, tr("%1 is no file that can be read.").arg(file));
    throw OdError(eFileNotFound);
  }
  return path;
}

// Where the new object goes: the point given, the origin for Enter alone.
OdGePoint3d insertionPoint(OdEdUserIO* io)
{
  const OdGePoint3d origin(0, 0, 0);
  return io->getPoint(od(tr("\nSpecify insertion point <0,0,0>: ")), OdEd::kInpDefault, &origin);
}

// -INSERTBLOCK file, point: the drawing becomes the block named after the
// file (a block of that name already there is taken as it is), and a
// reference to it goes into the current space.
void insertBlock(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = JxDrawSpace::DatabaseOf(ctx);
  OdEdUserIO* io = JxDrawSpace::UserIOOf(ctx);
  const QString path = fileAnswer(io, tr("Enter the drawing to insert: "));
  // Only the last extension is cut off: "plan.v2.dwg" gives the block name "plan.v2".
  const QString name = QFileInfo(path).completeBaseName();
  // The inner scope closes the block table again before the insert further down has to add a
  // record to it. The file has passed the check in fileAnswer by now even when the name is found
  // and its contents are not read.
  OdDbObjectId block;
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
    if (table.isNull())
      throw OdError(eNoDatabase);
    block = table->getAt(od(name));
  }
  if (block.isNull()) {
    OdDbHostAppServices* host = odDbHostServicesOf(db);
    OdDbDatabasePtr source;
    // A reader that throws and one that returns nothing end alike, with a null source, so a single
    // test below covers both as well as a missing host.
    try {
      // The qualified name calls the base class's readFile directly, without virtual dispatch; an
      // override in a derived host would not run here.
      source = host ? host->OdDbHostAppServices::readFile(od(path)) : OdDbDatabasePtr();
    } catch (const OdError&) {
    }
    if (source.isNull()) {
      say(io, tr("%1 is no drawing that can be read.").arg(path));
      throw OdError(eInvalidInput);
    }
    block = db->insert(od(name), source.get(), true);
    if (block.isNull()) {
      say(io, tr("%1 could not be made a block.").arg(path));
      throw OdError(eInvalidInput);
    }
  }
  // The point is asked for only once the block exists, so a file that cannot be read fails before
  // the user is troubled with placing it.
  const OdGePoint3d at = insertionPoint(io);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(db);
  reference->setBlockTableRecord(block);
  reference->setPosition(at);
  JxDrawSpace::Append(db, reference.get());
}

// The definition of the picture in the drawing's image dictionary: the one
// of that file already there, else a new one under the file's name (the
// first free "name_2", "name_3"... when another file has that name).
OdDbObjectId imageDefinition(OdDbDatabase* db, const QString& path)
{
  OdDbDictionaryPtr dictionary =
    OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).openObject(OdDb::kForWrite).get());
  if (dictionary.isNull())
    return OdDbObjectId();
  const QString base = QFileInfo(path).completeBaseName();
  // An entry is reused only if it names the same file and its image is present or loads now;
  // otherwise the next name is tried. With "plan" taken by another folder's plan.png, the second
  // round looks at "plan_2" and creates it if free. When all 9999 names are used up the result is
  // a null id.
  for (int n = 1; n < 10000; ++n) {
    const QString key = n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
    const OdDbObjectId existing = dictionary->getAt(od(key));
    if (existing.isNull()) {
      OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
      const OdDbObjectId made = dictionary->setAt(od(key), def.get());
      def->setSourceFileName(od(path));
      if (def->load() == eOk)
        return made;
      // The definition was entered in the dictionary before loading, so a failed load must be
      // undone on both sides: the object is erased and its key removed. Otherwise the drawing
      // would keep an entry for a picture that cannot be read, and the key would stay occupied.
      def->erase(true);
      dictionary->remove(od(key));
      return OdDbObjectId();
    }
    OdDbRasterImageDefPtr old = OdDbRasterImageDef::cast(existing.openObject(OdDb::kForWrite).get());
    if (!old.isNull() && QFileInfo(qs(old->sourceFileName())) == QFileInfo(path) && (old->image() || old->load() == eOk))
      return existing;
  }
  return OdDbObjectId();
}

// EDITIMAGE _Attach file, point: the picture, one drawing unit a pixel,
// its lower left corner at the point.
void editImage(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = JxDrawSpace::DatabaseOf(ctx);
  OdEdUserIO* io = JxDrawSpace::UserIOOf(ctx);
  // The answer is not kept, as Attach is the one option there is. The question still has to be
  // put, so that a script's "_Attach" is consumed here and not taken for the file name.
  io->getKeyword(od(tr("\nEnter an image option [Attach]: ")), od(tr("Attach")) + OdString(L" _Attach"));
  const QString path = fileAnswer(io, tr("Enter the picture to attach: "));
  const OdDbObjectId definition = imageDefinition(db, path);
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(definition.openObject().get());
  // A failed definition and one without a positive size in both directions are treated alike: a
  // zero width or height would leave the picture no area to span.
  const OdGeVector2d pixels = def.isNull() ? OdGeVector2d() : def->size();
  if (def.isNull() || !(pixels.x > 0 && pixels.y > 0)) {
    say(io, tr("%1 is no picture that can be read.").arg(path));
    throw OdError(eInvalidInput);
  }
  // The size has been copied, so the definition need not stay open while the user picks a point.
  def.release();
  const OdGePoint3d at = insertionPoint(io);
  OdDbRasterImagePtr picture = OdDbRasterImage::createObject();
  picture->setDatabaseDefaults(db);
  picture->setImageDefId(definition);
  // The two vectors are the full bottom and left edges, not unit directions. A picture of 640 by
  // 480 pixels placed at (10,5) therefore reaches to (650,485).
  if (!picture->setOrientation(at, OdGeVector3d(pixels.x, 0, 0), OdGeVector3d(0, pixels.y, 0)))
    throw OdError(eInvalidInput);
  picture->setDisplayOpt(OdDbRasterImage::kShow, true);
  picture->setDisplayOpt(OdDbRasterImage::kShowUnAligned, true);
  JxDrawSpace::Append(db, picture.get());
}

// -ATTACHDGN file: DGN files are read by a library this system does not
// have; the command says so rather than pretend.
void attachDgn(OdEdCommandContext* ctx)
{
  OdEdUserIO* io = JxDrawSpace::UserIOOf(ctx);
  const QString path = fileAnswer(io, tr("Enter the DGN file to attach: "));
  say(io, tr("DGN underlays are not available here: %1 was not attached.").arg(path));
  // Thrown after the message so that the command ends as failed; returning normally would look
  // like a finished attachment to whatever ran it.
  throw OdError(eNotApplicable);
}

// CHPROP: the objects selected (the pick-first set when there is one), then
// properties and their new values until Enter alone.
void changeProperties(OdEdCommandContext* ctx)
{
  OdDbDatabase* db = JxDrawSpace::DatabaseOf(ctx);
  OdEdUserIO* io = JxDrawSpace::UserIOOf(ctx);
  // The selection call below belongs to CJxUserIO and not to the general interface, so the command
  // cannot run over another kind of input.
  auto* jxio = dynamic_cast<CJxUserIO*>(io);
  if (!jxio)
    throw OdError(eNotApplicable);
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(dynamic_cast<CJxCommandContext*>(ctx)));
  // Every kind of selection, ALL among them.
  const int kSelectionKeywords = 0x7F1FF;
  const int picked = jxio->DoSSGet(CJxUserIO::eSelectAuto, set.get(), kSelectionKeywords, CJxString(tr("Select objects: ")),
                                   CJxString(), nullptr, nullptr, false, CJxSelectionSet::kRemoveErased, nullptr);
  if (picked == -5002)
    throw OdEdCancel();
  // Any other outcome than this one ends the command quietly, with nothing changed.
  if (picked != 5100)
    return;
  // The ids are taken once, so every property chosen in the loop below applies to the same
  // objects.
  const OdArray<OdDbObjectId> ids = set->GetIdArray();
  // Opens the objects for writing one at a time and closes each before the next; an id that does
  // not open as an entity is passed over.
  const auto each = [&](const std::function<void(OdDbEntity*)>& change) {
    for (const OdDbObjectId& id : ids) {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
      if (!entity.isNull())
        change(entity.get());
    }
  };
  // The local words and the global words after the underscore pair up by position, and that
  // position is the number the switch tests. A new keyword must go into both lists at the same
  // place, with a case to match.
  const OdString keywords =
    od(tr("Color LAyer LType LWeight PLotstyle")) + OdString(L" _COLOR LAYER LTYPE LINEWEIGHT PLOTSTYLE");
  // A value that is refused only prints its message and leaves the switch, so the user is asked
  // for a property again and earlier changes stay.
  for (;;) {
    int option;
    try {
      option = io->getKeyword(od(tr("\nEnter property to change [Color/LAyer/LType/LWeight/PLotstyle]: ")), keywords,
                              -1, OdEd::kInpThrowEmpty);
    } catch (const OdEdEmptyInput&) {
      return;
    }
    switch (option) {
    case 0: {
      const QString value = qs(io->getString(od(tr("\nEnter new color <BYLAYER>: ")))).trimmed().toUpper();
      bool number = false;
      const int index = value.toInt(&number);
      // 256 stands for by layer, 0 for by block, and -1 marks an answer to refuse. So "bylayer" or
      // Enter gives 256, "7" gives 7, and both "300" and "red" give -1.
      const OdInt16 colour = value.isEmpty() || value == QLatin1String("BYLAYER") ? 256
                             : value == QLatin1String("BYBLOCK")                  ? 0
                             : number && index >= 0 && index <= 256              ? OdInt16(index)
                                                                                  : -1;
      if (colour < 0) {
        say(io, tr("%1 is no colour number from 0 to 256, BYLAYER or BYBLOCK.").arg(value));
        break;
      }
      each([colour](OdDbEntity* e) { e->setColorIndex(colour); });
      break;
    }
    case 1: {
      const OdString name = io->getString(od(tr("\nEnter new layer name: ")));
      OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
      const OdDbObjectId layer = layers.isNull() ? OdDbObjectId() : layers->getAt(name);
      if (layer.isNull()) {
        say(io, tr("There is no layer named %1.").arg(qs(name)));
        break;
      }
      each([layer](OdDbEntity* e) { e->setLayer(layer); });
      break;
    }
    case 2: {
      const OdString name = io->getString(od(tr("\nEnter new line type name: ")));
      OdDbLinetypeTablePtr types = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject().get());
      const OdDbObjectId type = types.isNull() ? OdDbObjectId() : types->getAt(name);
      if (type.isNull()) {
        say(io, tr("There is no line type named %1.").arg(qs(name)));
        break;
      }
      each([type](OdDbEntity* e) { e->setLinetype(type); });
      break;
    }
    case 3: {
      // In hundredths of a millimetre, or -1 by layer, -2 by block, -3 the default.
      static const int kWeights[] = {-3, -2, -1, 0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50, 53,
                                     60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
      const int value = io->getInt(od(tr("\nEnter new line weight: ")));
      // The number is checked before it is cast to the enumeration, since the cast itself would
      // accept any integer: 25 passes, 26 is turned down.
      if (std::find(std::begin(kWeights), std::end(kWeights), value) == std::end(kWeights)) {
        say(io, tr("%1 is no line weight.").arg(value));
        break;
      }
      each([value](OdDbEntity* e) { e->setLineWeight(OdDb::LineWeight(value)); });
      break;
    }
    case 4: {
      const OdString name = io->getString(od(tr("\nEnter new plot style: ")));
      bool refused = false;
      // The call stands left of the "or" on purpose: with the operands swapped, the first refusal
      // would short-circuit the rest and the remaining entities would not get the style. One
      // refusal is remembered, and the message appears once.
      each([&](OdDbEntity* e) { refused = e->setPlotStyleName(name) != eOk || refused; });
      if (refused)
        say(io, tr("The plot style %1 could not be given.").arg(qs(name)));
      break;
    }
    default:
      return;
    }
  }
}

JxModuleCommand g_insertBlock(kGroup, L"-INSERTBLOCK", insertBlock);
JxModuleCommand g_editImage(kGroup, L"EDITIMAGE", editImage);
JxModuleCommand g_attachDgn(kGroup, L"-ATTACHDGN", attachDgn);
JxModuleCommand g_changeProperties(kGroup, L"CHPROP", changeProperties, true);
// Both functions below work from this list, so a command defined above but left out here would not
// be registered.
JxModuleCommand* const g_all[] = {&g_insertBlock, &g_editImage, &g_attachDgn, &g_changeProperties};

} // namespace

void JxRegisterInsertCommands()
{
  for (JxModuleCommand* command : g_all)
    odedRegCmds()->addCommand(command);
}

void JxUnregisterInsertCommands()
{
  for (JxModuleCommand* command : g_all)
    odedRegCmds()->removeCmd(command->groupName(), command->globalName());
}
