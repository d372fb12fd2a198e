/*
 * Adds SettingMenu to the registry under its own class name.
 */
#include "game/settings/register_types.h"

#include "game/settings/setting_menu.h"

namespace zh::game {

void registerSettingsTypes(Registry& r) { r.add<SettingMenu>("SettingMenu"); }

}  // namespace zh::game
