/*
 * Gives the platform its drawing calls by passing each one, arguments and result unchanged, to a
 * single SoftwareRenderer it owns. Nothing is checked, cached or reordered on the way, so the
 * renderer's own rules on begin/end pairs and on batched loads apply directly to callers of the
 * platform.
 */
#include "platform/renderer_backed_platform.h"

#include "platform/render/software_renderer.h"

namespace dedaru {

// The renderer is created with the platform and no method here replaces or resets it, which is why
// the forwarding calls dereference renderer_ without a null test.
RendererBackedPlatform::RendererBackedPlatform() : renderer_(std::make_unique<SoftwareRenderer>()) {}
// Defaulted here, where the renderer's header is included, because destroying the owned object
// needs its complete type.
RendererBackedPlatform::~RendererBackedPlatform() = default;

// Both overloads lend the owned renderer, so the reference must not outlive the platform. The
// const one keeps a const platform from handing out a renderer that can be drawn on.
SoftwareRenderer& RendererBackedPlatform::renderer() { return *renderer_; }
const SoftwareRenderer& RendererBackedPlatform::renderer() const { return *renderer_; }

void RendererBackedPlatform::clearScreen(std::uint32_t colour) { renderer_->clear(colour); }
bool RendererBackedPlatform::loadSprite(int id, const std::string& path, int mode) {
  return renderer_->loadSprite(id, path, mode);
}
void RendererBackedPlatform::drawSprite(int id, int x, int y) { renderer_->drawSprite(id, x, y); }
// No guard closes a batch on early return, so the caller must reach endLoadBatch on every path.
void RendererBackedPlatform::beginLoadBatch() { renderer_->beginLoadBatch(); }
void RendererBackedPlatform::endLoadBatch() { renderer_->endLoadBatch(); }
void RendererBackedPlatform::drawSpriteFitted(int id, int x, int y, int w, int h) {
  renderer_->drawSpriteFitted(id, x, y, w, h);
}
// The renderer writes straight into the caller's four variables. The bounds are exclusive: if the
// widest sprite is 64 pixels, a corner at x = -64 covers columns -64 to -1 and shows nothing,
// while -63 reaches column 0.
void RendererBackedPlatform::spriteCornerBounds(int& left, int& top, int& right, int& bottom) const {
  renderer_->spriteCornerBounds(left, top, right, bottom);
}
void RendererBackedPlatform::beginBackdrop() { renderer_->beginBackdrop(); }
void RendererBackedPlatform::endBackdrop() { renderer_->endBackdrop(); }
int RendererBackedPlatform::spriteWidth(int id) const { return renderer_->spriteWidth(id); }
int RendererBackedPlatform::spriteHeight(int id) const { return renderer_->spriteHeight(id); }
bool RendererBackedPlatform::spritesOverlap(int a, int ax, int ay, int b, int bx, int by) const {
  return renderer_->spritesOverlap(a, ax, ay, b, bx, by);
}
bool RendererBackedPlatform::spritesTouch(int a, int ax, int ay, int b, int bx, int by) const {
  return renderer_->spritesTouch(a, ax, ay, b, bx, by);
}
// Both ids are plain ints, quad first and sprite second, so swapped arguments would still compile.
bool RendererBackedPlatform::createQuad(int quad, int sprite) { return renderer_->createQuad(quad, sprite); }
void RendererBackedPlatform::zoomQuad(int quad, int w, int h) { renderer_->zoomQuad(quad, w, h); }
void RendererBackedPlatform::beginQuads() { renderer_->beginQuads(); }
void RendererBackedPlatform::drawQuad(int quad, int x, int y, int opacity) { renderer_->drawQuad(quad, x, y, opacity); }
void RendererBackedPlatform::setQuadBlend(int source, int destination) { renderer_->setQuadBlend(source, destination); }
void RendererBackedPlatform::endQuads() { renderer_->endQuads(); }
bool RendererBackedPlatform::loadFont(int id, std::string_view face, int points, bool bold) {
  return renderer_->loadFont(id, face, points, bold);
}
void RendererBackedPlatform::beginScreenDrawing() { renderer_->beginScreenDrawing(); }
void RendererBackedPlatform::setFont(int id) { renderer_->setFont(id); }
void RendererBackedPlatform::setDrawMode(int mode) { renderer_->setDrawMode(mode); }
// The view is handed on without making a string, so the caller's characters must stay alive for
// the call.
void RendererBackedPlatform::drawText(int x, int y, std::string_view text, std::uint32_t colour) {
  renderer_->drawText(x, y, text, colour);
}
void RendererBackedPlatform::fillBox(int x, int y, int w, int h, std::uint32_t colour) {
  renderer_->fillBox(x, y, w, h, colour);
}
int RendererBackedPlatform::textWidth(std::string_view text) { return renderer_->textWidth(text); }
void RendererBackedPlatform::endScreenDrawing() { renderer_->endScreenDrawing(); }

}  // namespace dedaru
