/*
 * Checks the settings.json that comes with the game for the positions and counts other code relies
 * on, and that a catalogue with one wrong member is refused. The second test starts from the good
 * JSON and swaps a single member for each case, so the error can come only from that member.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "session/Setting.h"

namespace {

TEST(Setting, CatalogueGivenWithTheGameHasThePositionsTheScreensUse) {
  Setting s = Setting::FromContent();
  struct Case {
    size_t position;
    const char* id;
  };
  for (Case c : {Case{0, "char_default"}, Case{2, "char_wonderwoman"}, Case{11, "char_luffy"}, Case{12, "char_naruto"},
                 Case{14, "char_goku"}}) {
    ASSERT_LT(c.position, s.listIdCharacter.size());
    EXPECT_EQ(s.listIdCharacter[c.position], c.id);
  }
  for (const char* id : {"char_spiderman", "char_venom", "char_ironman"})
    EXPECT_NE(std::find(s.listIdCharacter.begin(), s.listIdCharacter.end(), id), s.listIdCharacter.end()) << id;
  // The set drops repeated names, so a duplicate or a missing name makes its size fall short of
  // the id count.
  EXPECT_EQ(std::set<std::string>(s.listNameCharacter.begin(), s.listNameCharacter.end()).size(),
            s.listIdCharacter.size())
      << "every character is shown under a name of its own";
  EXPECT_EQ(s.listIdWeapon.size(), 45u);
  EXPECT_EQ(s.listIdWing.size(), 6u);
  EXPECT_EQ(s.listIdPet.size(), 6u);
  EXPECT_EQ(s.totalEnemyStory, 10);
  EXPECT_EQ(s.idWeaponGameplayDefault, s.idWeaponDefault + 1);
}

TEST(Setting, MismatchedCatalogueStopsStartUpNamingTheMember) {
  const nlohmann::json good = eng::Content::Json("settings.json");
  struct Case {
    const char* member;
    nlohmann::json value;
  };
  // Some values break agreement with another member, such as totalWeapon 44 against 45 weapon ids;
  // others are of the wrong type or range, such as 2.5 coins or 9999999999, which does not fit a
  // 32-bit int.
  for (const Case& c :
       {Case{"idCharacterDefault", "char_nobody"}, Case{"totalWeapon", 44}, Case{"idWeaponGameplayDefault", 0},
        Case{"listIdAnimationPet", nlohmann::json::array()}, Case{"listNameCharacter", nlohmann::json::array({"Rook"})},
         Case{"coinDefault", "plenty"},
        // Numbers outside what a catalogue can mean are refused, not converted or allocated.
        Case{"totalEnemyStory", 2000000000}, Case{"totalEnemyStory", 0}, Case{"totalWorldMapStory", -1},
        Case{"coinDefault", 1e300}, Case{"coinDefault", 2.5}, Case{"gemDefault", -10},
        Case{"totalFirstUnlockWeapon", 9999999999}}) {
    nlohmann::json bad = good;
    bad[c.member] = c.value;
    try {
      Setting::FromJson(bad, "settings.json");
      // Reached only when nothing was thrown.
      ADD_FAILURE() << c.member << " was accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("settings.json: ") + c.member), std::string::npos) << e.what();
    }
  }
}

}  // namespace
