// The help (F1, and "?" on the setup panel): the keys, every weapon with its
// icon, name, flight, damage and price, the artifacts and the skills with
// what they give, on pages of one panel. Its texts come from the game's own
// tables (the weapon table, the artifact and skill texts).
#pragma once

#include "frontend/panel.h"
#include "frontend/panel_input.h"

namespace dedaru {

class HelpPanel {
 public:
  enum class Page { Keys, Weapons, Artifacts, Skills };
  static constexpr int kPages = 4;

  Page page() const { return page_; }
  // False once the help is closed (Esc, Enter, F1, the close button).
  bool handle(const PanelInput& input);
  void draw(Platform& p);

 private:
  PanelRect box() const { return PanelRect{20, 44, 760, 548}; }
  std::vector<PanelButton> buttons() const;
  void drawKeys(Platform& p, int top);
  void drawWeapons(Platform& p, int top);
  void drawArtifacts(Platform& p, int top);
  void drawSkills(Platform& p, int top);

  Page page_ = Page::Keys;
  int hoverX_ = -1;
  int hoverY_ = -1;
};

}  // namespace dedaru
