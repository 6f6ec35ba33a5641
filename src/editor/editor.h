// The level editor: the level's records on the game's own window, world
// drawing and art, with an object palette at the right edge of the surface,
// placement on the grid or the pixel, deletion, undo and redo, the two record
// writers and a playable save.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/translation.h"
#include "world/file_saving.h"
#include "world/level_format.h"
#include "world/world.h"

namespace dedaru::editor {

inline constexpr int kCell = 48;
inline constexpr int kPaletteWidth = 104;  // the palette column at the right edge of the surface
inline constexpr int kTopBarHeight = 24;   // the readout above the map
inline constexpr int kHelpBarHeight = 40;  // the status and help lines under the map
inline constexpr const char* kReadoutText = "H\u043E\u043C\u0435\u0440 \u043E\u0431\u044C\u0435\u043A\u0442\u0430 -";
// The two record writers (records only, no trailing values), in the game folder.
inline constexpr const char* kRecordFileA = "Tur/tur3.txt";
inline constexpr const char* kRecordFileB = "Tur/tur1dubl.txt";

// Starts `dedaru LEVEL` on a saved level; empty string, or why it could not.
using PlayLauncher = std::function<std::string(const std::string& levelFile)>;

// One palette entry: a placeable type and the sprite that pictures it. A
// unit entry places a whole unit of no side (a training target): its creature
// (`type`) followed by its body.
struct PaletteEntry {
  int type = 0;
  int sprite = 0;
  bool unit = false;
  const char* label = nullptr;  // shown in place of the type code when set
};

// The training target's entry, as the palette labels it.
inline constexpr const char* kTargetLabel = translatable("Мишень");

// One undoable change of the record list.
struct Edit {
  enum class Kind { Insert, Erase, SetOwner };
  Kind kind = Kind::Insert;
  std::size_t index = 0;
  LevelRecord record;  // Insert/Erase: the record; SetOwner: the record before the change
  std::int32_t newOwner = 0;
};

// A stroke of the mouse (press to release) is one step of the history.
struct EditStep {
  std::vector<Edit> edits;
};

struct Editor {
  explicit Editor(Game& context) : game(context) {}

  Game& game;  // camera, animation clock, level trailer, and the world list the drawing passes read
  std::string levelFile;
  std::vector<LevelRecord> records;  // the level being edited, in list (drawing) order

  std::vector<PaletteEntry> palette;
  int selected = 0;    // palette index
  int paletteTop = 0;  // first entry shown
  int placeOwner = 0;  // the extra value new objects get
  bool showMarkers = false;
  bool showGrid = false;  // the 48-px cells placement snaps to

  std::vector<EditStep> undo;
  std::vector<EditStep> redo;
  EditStep stroke;  // being made while a mouse button is held
  bool dirty = false;
  bool worldStale = true;  // the records changed since the world list was rebuilt

  std::string notice;  // the latest result (saved, written, refused ...)
  bool noticeIsError = false;
  int noticeFrames = 0;
  LevelRefusal levelProblem;  // why the game would refuse the level as it stands; none when it plays

  int hovered = -1;         // the record under the pointer, -1 none
  bool leftStroke = false;  // the left button paints (its press was on the map)
  bool askingToLeave = false;

  // The file openLevel read (unknown when it read none): a save onto any other
  // file asks first, since the player may never have seen what it holds.
  FileIdentity openedFile;
  // A save waits for the player's answer to this question.
  enum class SaveQuestion { None, ReplaceUnopened, SaveReadOnly };
  SaveQuestion saveQuestion = SaveQuestion::None;
  SaveTarget questionTarget;       // the file the question is about
  bool unopenedConfirmed = false;  // "replace it" answered yes, for the next save
  bool readOnlyConfirmed = false;  // "save anyway" answered yes, for the rest of the session
  bool playAfterSave = false;      // F5 asked for the save: play once it is done
  bool quit = false;
  PlayLauncher launch;

  // Input as the previous frame saw it, for presses.
  std::array<bool, 256> keysBefore{};
  bool leftBefore = false;
  bool rightBefore = false;
  int lastPaintX = 0;
  int lastPaintY = 0;
};

// --- the palette -------------------------------------------------------------
// Every placeable type whose picture is loaded, and the training target,
// grouped as a level designer looks for them.
std::vector<PaletteEntry> buildPalette(const Platform& platform);
int paletteRows(const Game& game);
// The entry under a surface point, -1 if none.
int paletteEntryAt(const Editor& editor, int x, int y);
void selectEntry(Editor& editor, int index);
void scrollPalette(Editor& editor, int rows);
int selectedType(const Editor& editor);
// The selected entry; null while the palette is empty.
const PaletteEntry* selectedEntry(const Editor& editor);
void drawPalette(Editor& editor);

// --- edits -------------------------------------------------------------------
// What a click at surface (x, y) places of the selected entry: on the 48-px
// grid, or with Shift on the pixel (the picture's top-left at the pointer).
// One record, or for a unit its creature then its body: on the grid the body
// stands on the block in the cell below, and the creature always sits where
// the game keeps it over its body.
std::vector<LevelRecord> placementAt(const Editor& editor, int x, int y, bool onPixel);
// The record drawn on top at surface (x, y); -1 if none. Background layers
// count only when `withBackgrounds` (they lie behind the whole map).
int topRecordAt(const Editor& editor, int x, int y, bool withBackgrounds);
// Places `record` unless the level would then cross one of the game's limits
// of a level (records, background layers, objects in a cell); a refusal shows
// why and changes nothing, the history included.
bool placeRecord(Editor& editor, const LevelRecord& record);
// Places the records together (in this order, a unit's halves next to each
// other) or, when they do not all fit the limits, none of them.
bool placeRecords(Editor& editor, std::span<const LevelRecord> records);
void eraseRecord(Editor& editor, std::size_t index);
void setOwner(Editor& editor, std::size_t index, std::int32_t owner);
// Closes the stroke in progress as one undo step.
void endStroke(Editor& editor);
bool undoStep(Editor& editor);
bool redoStep(Editor& editor);

// --- the level file ------------------------------------------------------------
// Opens `levelFile`: a missing file starts an empty level, a level the game
// would refuse opens all the same with the reason in `levelProblem`.
void openLevel(Editor& editor, const std::string& levelFile);
// Why the game would refuse these records as a level file; none when it plays them.
LevelRefusal refusalOf(const Editor& editor);
// Ctrl+S: the game's refusal checks, then the playable file, replaced whole.
bool saveLevel(Editor& editor);
// The record writers: records only, in list order; records beyond a limit of
// a level are refused as Ctrl+S refuses them.
bool writeRecords(Editor& editor, const char* path);
void showNotice(Editor& editor, std::string text, bool error);
// The world list the drawing passes read, rebuilt from the records (low 16
// bits, as the game loads them; unit halves are drawn by the editor itself).
void rebuildWorld(Editor& editor);

// --- questions ----------------------------------------------------------------------
// Esc or the close box: with unsaved changes the editor asks first.
void requestLeave(Editor& editor);
// Whether a question waits for its answer (the map takes no input meanwhile).
bool asking(const Editor& editor);
// The answer to the question shown: yes, no, or a click on one of its buttons.
// Leaving: yes leaves, no stays. Saving: yes saves (and plays, for F5), no
// leaves the file as it is.
void answerQuestion(Editor& editor, bool yes, bool no, bool click, int x, int y);
void drawQuestion(Editor& editor);
// F5: saves when needed, then starts the game on the level.
void playLevel(Editor& editor);

// --- the frame ------------------------------------------------------------------
void editorInput(Editor& editor);
void drawEditor(Editor& editor);

// Called after each pass's frame is presented (pass 1, 2, ...).
using EditorPassObserver = std::function<void(int pass)>;

// Start-up, the loop of frames and shutdown on the editor's game context; the
// process exit status. `maxPasses` >= 0 ends the loop after that many passes.
int runEditor(Editor& editor, const std::string& levelFile, int maxPasses = -1,
              const EditorPassObserver& afterPass = {});

}  // namespace dedaru::editor
