/*
 * Reads the live scene into plain values: which panels show, what the HUD's labels say and where
 * the story points are. The panel and text reports both start from the scene's GameUI and come
 * back empty when the world has none, while the story points are found by walking the world's
 * objects and need no HUD. Names, texts and positions are copied into the results, so a report
 * describes the moment of the call and does not follow later changes.
 */
#include "game/ui/HudReport.h"

#include "game/ui/GameUI.h"
#include "game/ui/GuidController.h"
#include "game/ui/GuideText.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"

namespace game {

std::vector<std::pair<std::string, bool>> hudPanels(const platform::World& world) {
    std::vector<std::pair<std::string, bool>> out;
    const GameUI* ui = world.FindObjectOfType<GameUI>();
    if (!ui) {
        return out;
    }
    const Panels& p = ui->panels;
    for (const auto* panel :
         {&p.mainPannel, &p.Staminapannel, &p.playerControl, &p.vehicleControl, &p.tachometer,
          &p.miniMap, &p.bigMap, &p.ShopButton, &p.GunShopPannel, &p.pausePannel, &p.helpPannel,
          &p.AmmoOutPannel, &p.gameOver, &ui->toturailImg, &ui->vehicleUI.musicPannel}) {
        // An unset panel is left out instead of being reported as hidden, so an entry's position
        // in the result can shift; look entries up by name.
        if (const platform::GameObject* object = panel->get()) {
            out.emplace_back(object->name(), object->activeInHierarchy());
        }
    }
    if (const auto* dialogue = ui->gameObject().GetComponent<GuidController>()) {
        if (const platform::GameObject* panel = dialogue->guidPannel.get()) {
            out.emplace_back(panel->name(), panel->activeInHierarchy());
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> hudTexts(const platform::World& world) {
    std::vector<std::pair<std::string, std::string>> out;
    const GameUI* ui = world.FindObjectOfType<GameUI>();
    if (!ui) {
        return out;
    }
    const auto collect = [&out](const platform::GameObject& root) {
        for (const platform::ui::Text* text : root.GetComponentsInChildren<platform::ui::Text>()) {
            if (text->isActiveAndEnabled() && !text->text.empty()) {
                out.emplace_back(text->gameObject().name(), text->text);
            }
        }
    };
    collect(ui->gameObject());
    // The stores may draw on a canvas of their own; what they show is part of the HUD too.
    if (const platform::GameObject* store = ui->panels.GunShopPannel.get()) {
        const platform::Transform* root = &store->transform();
        while (root->parent()) {
            root = root->parent();
        }
        // A store whose topmost ancestor is the HUD object was covered by the first pass, and
        // collecting it again would list its texts twice.
        if (&root->gameObject() != &ui->gameObject()) {
            collect(root->gameObject());
        }
    }
    return out;
}

std::vector<StoryPointReport> storyPoints(const platform::World& world) {
    std::vector<StoryPointReport> out;
    for (const auto& object : world.objects()) {
        const GuideText* point = object->GetComponent<GuideText>();
        if (!point || object->isBeingDestroyed()) {
            continue;
        }
        const platform::Vector3 at = object->transform().position();
        const auto* volume = object->GetComponent<platform::SphereCollider>();
        // Armed needs both an object active in the hierarchy and an enabled sphere collider; a
        // point without that collider is still listed, but as not armed.
        out.push_back({object->name(), at.x, at.y, at.z,
                       object->activeInHierarchy() && volume && volume->enabled()});
    }
    return out;
}

}  // namespace game
