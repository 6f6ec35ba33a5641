// Opening and saving: the level file as the game reads it, the game's own
// refusal checks before a playable save, and the two record writers.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/asset_catalogue.h"
#include "editor/editor.h"
#include "platform/files/shown_text.h"
#include "platform/translation.h"
#include "world/world.h"

namespace dedaru::editor {

namespace {

// Moves a level between its file and editor.records, the list every write encodes. openLevel
// resets the state tied to the previous file, keeps whatever records decode and reports what the
// game would refuse. saveLevel runs the same refusal check, then inspects the target, and writes
// only when both pass. When it needs an answer it stores the question in the editor and returns
// false; the answer sets a confirmation flag and the save is run again from the start.
// writeRecords exports the records alone, checked only against the level limits.
constexpr int kNoticeFrames = 35 * 6;
constexpr int kCreatureType = 500;

std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }

// Replaces the list's content in record order, which is also the order the world is drawn in.
// Creatures are left out of the drawn world, where drawEditor paints them itself, and kept for the
// spawn check in refusalOf.
void fillWorld(ObjectList<WorldObject>& world, const std::vector<LevelRecord>& records, bool withCreatures) {
  world.clear();
  for (const LevelRecord& r : records) {
    if (!withCreatures && low16(r.type) == kCreatureType) continue;
    WorldObject& o = world.append();
    o.type = low16(r.type);
    o.x = low16(r.x);
    o.y = low16(r.y);
    o.owner = low16(r.owner);
  }
}

// The span does not own the bytes. Passing view(encodeLevel(...)) straight into a call works
// because the temporary vector lives until that call returns; a span kept longer would dangle.
std::span<const std::uint8_t> view(const std::vector<std::uint8_t>& bytes) { return {bytes.data(), bytes.size()}; }

// The first view shows the level's bottom-left corner, where its ground is
// (the backgrounds reach far below it and do not count).
void frameLevel(Editor& editor) {
  Game& game = editor.game;
  int bottom = 0;
  for (const LevelRecord& r : editor.records) {
    const int t = low16(r.type);
    if ((t >= 110 && t <= 119) || (t >= 280 && t <= 299)) continue;
    bottom = std::max(bottom, low16(r.y) + kCell);
  }
  const int viewHeight = game.screenHeight - kHelpBarHeight;
  game.cameraX = 0;
  // Screen y is world y plus cameraY. With bottom 1000 and a view height of 440 the camera is
  // -560, so the level's lowest edge lands at 440, just above the help bar. A level shorter than
  // the view, or an empty one, stays at 0.
  game.cameraY = bottom > viewHeight ? viewHeight - bottom : 0;
}

// The reason a file cannot be saved at all, for the notice.
const char* saveProblemText(SaveTarget::Problem problem) {
  switch (problem) {
    case SaveTarget::Problem::Folder:
      return tr("это папка");
    case SaveTarget::Problem::NotRegular:
      return tr("это не обычный файл");
    case SaveTarget::Problem::DanglingLink:
      return tr("символьная ссылка на несуществующий файл");
    case SaveTarget::Problem::LinkLoop:
      return tr("петля символьных ссылок");
    case SaveTarget::Problem::Unreadable:
    case SaveTarget::Problem::None:
      break;
  }
  return tr("файл недоступен");
}

// Returns false so that saveLevel can return the call directly: nothing has been written yet. The
// target is kept for the question's text, which shows its path and size.
bool askBeforeSaving(Editor& editor, Editor::SaveQuestion question, const SaveTarget& target) {
  editor.saveQuestion = question;
  editor.questionTarget = target;
  return false;
}

}  // namespace

// A new notice replaces the current one and restarts the count at 35 * 6 = 210 frames. While the
// count is above zero the help bar shows the notice in place of the file name or the level's
// problem.
void showNotice(Editor& editor, std::string text, bool error) {
  editor.notice = std::move(text);
  editor.noticeIsError = error;
  editor.noticeFrames = kNoticeFrames;
}

// The world list is derived from the records and never edited in its own right; drawEditor calls
// this when worldStale is set, so code that changes records has to set that flag.
void rebuildWorld(Editor& editor) { fillWorld(editor.game.world, editor.records, false); }

// Judges the records in memory, with the length computed as the file would have it, so no file is
// needed. The first failing check decides the answer, which makes the order of the checks part of
// the result.
LevelRefusal refusalOf(const Editor& editor) {
  const auto count = static_cast<long long>(editor.records.size());
  const long long length = count * kLevelRecordBytes + kLevelTrailerBytes;
  if (std::string problem = levelLengthProblem(length); !problem.empty()) {
    if (count == 0) return {"the level has no objects", tr("в уровне нет ни одного объекта")};
    return {problem, shownLevelLengthProblem(length)};
  }
  // Record by record as the game's reader goes, so the first reason is the one it would give.
  int previousType = 0;
  // Accumulates over the records. Asking for its problem after each add stops at the very record
  // that crosses a limit.
  LevelLimits limits;
  for (long long k = 0; k < count; ++k) {
    const LevelRecord& r = editor.records[static_cast<std::size_t>(k)];
    const int t = low16(r.type);
    if (std::string problem = unitPairProblem(previousType, t, k); !problem.empty())
      return {problem, shownUnitPairProblem(previousType, t, k)};
    limits.add(t, low16(r.x), low16(r.y));
    if (!limits.problem().empty()) return {limits.problem(), limits.shownProblem()};
    previousType = t;
  }
  // A unit left incomplete by the last record has no following record to expose it, so it takes a
  // check after the loop.
  if (std::string problem = unitPairEndProblem(previousType, count); !problem.empty())
    return {problem, shownUnitPairEndProblem(previousType, count)};
  // A scratch list including the creatures, so the check neither disturbs the drawn world nor
  // depends on its being up to date.
  ObjectList<WorldObject> world;
  fillWorld(world, editor.records, true);
  return checkSpawnPoints(world);
}

void openLevel(Editor& editor, const std::string& levelFile) {
  Game& game = editor.game;
  editor.levelFile = levelFile;
  editor.records.clear();
  editor.undo.clear();
  editor.redo.clear();
  editor.stroke = {};
  editor.dirty = false;
  editor.worldStale = true;
  // Stays empty unless the read below succeeds. An existing file that could not be read therefore
  // fails the identity comparison in saveLevel, and the player is asked before it is replaced.
  editor.openedFile = {};
  editor.saveQuestion = Editor::SaveQuestion::None;
  editor.unopenedConfirmed = false;
  editor.readOnlyConfirmed = false;
  editor.playAfterSave = false;
  game.levelReserved = 0;
  game.levelArtSet = 0;  // a new level uses the level art set, as the default level does

  std::vector<std::uint8_t> bytes;
  std::string shownProblem;
  const std::string problem = readWholeFile(levelFile, bytes, kLargestLevelFile, &shownProblem);
  if (!problem.empty()) {
    std::error_code error;
    if (!std::filesystem::exists(levelFile, error)) {
      showNotice(editor, tr("Новый уровень: ") + inQuotes(levelFile) + tr(" появится при сохранении (Ctrl+S)"), false);
    } else {
      std::fprintf(stderr, "dedaru-editor: cannot open \"%s\": %s\n", escapedText(levelFile).c_str(), problem.c_str());
      showNotice(editor, tr("Не открыть ") + inQuotes(levelFile) + ": " + shownProblem, true);
    }
  } else {
    editor.openedFile = identityOf(levelFile);
    DecodedLevel decoded = decodeLevel(view(bytes));
    // The records are taken over before the length problem is looked at, so a file the game would
    // refuse still shows what could be decoded.
    editor.records = std::move(decoded.contents.records);
    game.levelReserved = decoded.contents.levelReserved;
    game.levelArtSet = decoded.contents.levelArtSet;
    if (!decoded.lengthProblem.empty()) {
      std::fprintf(stderr, "dedaru-editor: the game would refuse \"%s\": %s\n", escapedText(levelFile).c_str(),
                   decoded.lengthProblem.c_str());
      showNotice(editor, tr("Игра не примет файл в этом виде: ") + decoded.shownLengthProblem, true);
    }
  }
  // Has to come after decoding, which may change levelArtSet; a new or unreadable level still has
  // 0 here and loads the set too.
  if (game.levelArtSet == 0) loadLevelArtSet(game.platform);
  frameLevel(editor);
  editor.levelProblem = refusalOf(editor);
  // Skipped when a notice is already set, so a read or length problem reported above is not
  // overwritten. levelProblem is kept either way, and the help bar shows it once the notice runs
  // out.
  if (editor.notice.empty() && editor.levelProblem) {
    std::fprintf(stderr, "dedaru-editor: the game would refuse \"%s\": %s\n", escapedText(levelFile).c_str(),
                 editor.levelProblem.reason.c_str());
    showNotice(editor, tr("Игра не примет уровень: ") + editor.levelProblem.forPlayer(), true);
  }
}

// True only once the file is written. False covers a refused level, an unusable target, a failed
// write and also a question still waiting for its answer, so callers must not read it as an error.
bool saveLevel(Editor& editor) {
  endStroke(editor);
  editor.levelProblem = refusalOf(editor);
  if (editor.levelProblem) {
    std::fprintf(stderr, "dedaru-editor: not saved, the game would refuse \"%s\": %s\n",
                 escapedText(editor.levelFile).c_str(), editor.levelProblem.reason.c_str());
    showNotice(editor, tr("Не сохранено, игра не примет уровень: ") + editor.levelProblem.forPlayer(), true);
    return false;
  }
  const SaveTarget target = inspectSaveTarget(editor.levelFile);
  if (target.problem != SaveTarget::Problem::None) {
    std::fprintf(stderr, "dedaru-editor: cannot save \"%s\": %s\n", editor.levelFile.c_str(), target.detail.c_str());
    showNotice(
        editor,
        tr("Не сохранено") + std::string(" ") + inQuotes(editor.levelFile) + ": " + saveProblemText(target.problem),
        true);
    return false;
  }
  // Never replace what the player has not seen here without asking: a file
  // the editor could not open, or one put in its place since.
  if (target.exists && target.identity != editor.openedFile && !editor.unopenedConfirmed)
    return askBeforeSaving(editor, Editor::SaveQuestion::ReplaceUnopened, target);
  // Comes after the first question, so a read-only file that the editor did not open asks twice:
  // unopenedConfirmed stays set while this second answer is awaited.
  if (target.exists && target.readOnly && !editor.readOnlyConfirmed)
    return askBeforeSaving(editor, Editor::SaveQuestion::SaveReadOnly, target);
  // That yes is good for one write attempt. readOnlyConfirmed is not cleared here and holds until
  // another level is opened.
  editor.unopenedConfirmed = false;
  LevelContents contents{editor.records, editor.game.levelReserved, editor.game.levelArtSet};
  const SaveOutcome outcome = saveFile(target, view(encodeLevel(contents)));
  if (!outcome.problem.empty()) {
    std::fprintf(stderr, "dedaru-editor: cannot save \"%s\": %s\n", editor.levelFile.c_str(), outcome.problem.c_str());
    showNotice(editor,
               tr("Не сохранено") + std::string(" ") + inQuotes(editor.levelFile) + ": " + tr("запись не удалась"),
               true);
    return false;
  }
  editor.dirty = false;
  // Taken again because the write may have put a new file in place of the old one; with the
  // earlier identity the next save would treat the editor's own file as a stranger's.
  editor.openedFile = identityOf(target.file);
  if (outcome.ownerChanged) {
    std::fprintf(stderr, "dedaru-editor: \"%s\" saved, but its owner or group could not be kept\n",
                 editor.levelFile.c_str());
    showNotice(editor, tr("Сохранено: ") + inQuotes(editor.levelFile) + tr(" (владелец файла теперь вы)"), false);
  } else {
    showNotice(editor, tr("Сохранено: ") + inQuotes(editor.levelFile), false);
  }
  return true;
}

// Leaves dirty and openedFile alone, so a level exported here still counts as unsaved. Unit pairs
// and spawn points are not checked.
bool writeRecords(Editor& editor, const char* path) {
  endStroke(editor);
  // These files are never played, but the records are a level's all the same:
  // none leaves the editor beyond a limit the game holds a level to.
  if (const LevelLimits limits = levelLimitsOf(editor.records); !limits.problem().empty()) {
    std::fprintf(stderr, "dedaru-editor: \"%s\" not written: %s\n", path, limits.problem().c_str());
    showNotice(editor, tr("Не записано, игра не примет уровень: ") + limits.shownProblem(), true);
    return false;
  }
  std::error_code error;
  // The error is deliberately not examined: if the folder is still missing, the write below fails
  // and its reason reaches the notice.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  const std::string problem = writeFileReplacing(path, view(encodeLevelRecords(editor.records)));
  if (!problem.empty()) {
    showNotice(editor, tr("Не записано ") + inQuotes(path) + ": " + problem, true);
    return false;
  }
  showNotice(editor, tr("Записано ") + std::to_string(editor.records.size()) + tr(" объектов в ") + inQuotes(path),
             false);
  return true;
}

}  // namespace dedaru::editor
