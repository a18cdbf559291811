#include "app/ui_content_check.h"

#include <nlohmann/json.hpp>

#include "app/desktop/ui_icons.h"
#include "app/desktop/ui_painter.h"
#include "engine/scene_desc.h"
#include "engine/type_registry.h"
#include "platform/ads/banner_view.h"

namespace furrow {

namespace {

UiRect CanvasRect(AdSize size, AdPosition position) {
  const int w = UiPainter::kAdScreenWidth, h = UiPainter::kAdScreenHeight;
  AdRect r = BannerView::Layout(size, position, w, h);
  const float scale = 1920.0f / static_cast<float>(w);
  return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

const ComponentDesc* Find(const ObjectDesc& object, std::string_view type) {
  for (const ComponentDesc& c : object.components)
    if (c.type && c.type->name == type) return &c;
  return nullptr;
}

std::string String(const ComponentDesc& c, const char* field) {
  auto it = c.fields->find(field);
  return it != c.fields->end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const ComponentDesc& c, const char* field) {
  auto it = c.fields->find(field);
  return it != c.fields->end() && it->is_boolean() && it->get<bool>();
}

struct Walk {
  const SceneDesc& scene;
  std::vector<std::string>& problems;

  void Report(const std::string& path, const std::string& what) {
    problems.push_back(scene.file + ": " + path + ": " + what);
  }

  void Visit(const ObjectDesc& object, const std::string& parentPath,
             const std::vector<UiRect>& slots) {
    const std::string path = parentPath + "/" + object.name;
    std::vector<UiRect> own = slots;
    if (const ComponentDesc* mark = Find(object, "BannerSlots")) {
      own.clear();
      if (Flag(*mark, "top"))
        for (const UiRect& r : TopBannerSlots()) own.push_back(r);
      if (Flag(*mark, "bottomCorners"))
        for (const UiRect& r : BottomBannerSlots()) own.push_back(r);
    }
    if (object.rect) {
      const char* kind = Find(object, "Button") ? "button"
                         : Find(object, "Text") ? "label"
                                                : nullptr;
      if (kind)
        for (const UiRect& slot : own)
          if (Overlap(*object.rect, slot)) {
            Report(path,
                   std::string("the ") + kind + " lies under a banner slot shown on its screen");
            break;
          }
    }
    if (const ComponentDesc* image = Find(object, "Image")) CheckPicture(*image, path);
    for (const ObjectDesc& child : object.children) Visit(child, path, own);
  }

  // An image draws a named sprite or a named icon; with neither it would be a blank box.
  void CheckPicture(const ComponentDesc& image, const std::string& path) {
    std::string sprite = String(image, "sprite"), icon = String(image, "icon");
    if (sprite.empty() && icon.empty())
      Report(path, "the image names neither a sprite nor an icon");
    else if (!sprite.empty() && !icon.empty())
      Report(path, "the image names both a sprite and an icon; it draws one");
    else if (!icon.empty() && !UiIcons::Codepoint(icon))
      Report(path, "no icon is called \"" + icon + "\"");
  }
};

}  // namespace

std::vector<UiRect> TopBannerSlots() {
  return {CanvasRect(kStandardBanner, AdPosition::TopCenter)};
}

std::vector<UiRect> BottomBannerSlots() {
  return {CanvasRect(kMediumRectangle, AdPosition::BottomLeft),
          CanvasRect(kMediumRectangle, AdPosition::BottomRight)};
}

std::vector<std::string> CheckUiContent(const SceneDesc& scene) {
  std::vector<std::string> problems;
  Walk walk{scene, problems};
  for (const ObjectDesc& root : scene.roots) walk.Visit(root, "", {});
  return problems;
}

}  // namespace furrow
