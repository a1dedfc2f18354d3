// The story's names and places, each spelt one way (docs/story-bible.md keeps the list), and the
// spellings a slip has produced or easily would, each with the name it should have been.
#pragma once

#include <string_view>

namespace story_names {

// Every name a reader has to recognise from one line to the next, longest forms included, so
// that a check on one also covers the name inside another (キューブ in キューブポリス).
inline constexpr std::string_view kCanonical[] = {
    "ロマンシア", "ヴィラン",       "スターダンス", "ステファニア", "アマンディーヌ",
    "ローズ",     "リュサンデール", "犬丸",         "スクブス",     "イクブス",
    "エボリ",     "フェリックス",   "ケルボーズ",   "ミカエル",     "麻酔医",
    "閃光姫",     "魔美",           "エリニュス",   "万古",         "キメラ",
    "キューブ",   "キューブポリス", "ペルセポネ",   "七ノ地教",     "聖天使",
    "ソルヴァネ", "天空艦隊6テイ",  "光の山",       "光の剣",       "ガニュメート",
    "精霊の都",   "殺意の精霊",     "違法シナユニ", "監視ロボット", "流砂海賊",
};

struct Variant {
    std::string_view wrong;
    std::string_view canonical;
};

inline constexpr Variant kRefused[] = {
    {"6テイ部隊", "天空艦隊6テイ"},
    {"６テイ", "天空艦隊6テイ"},
    {"6テイ艦隊", "天空艦隊6テイ"},
    {"憎しみの精霊", "殺意の精霊"},
    {"殺戮の精霊", "殺意の精霊"},
    {"精霊の町", "精霊の都"},
    {"精霊の街", "精霊の都"},
    {"スターダンズ", "スターダンス"},
    {"スタ－ダンス", "スターダンス"},
    {"ロマンシヤ", "ロマンシア"},
    {"ビラン", "ヴィラン"},
    {"アマンディヌ", "アマンディーヌ"},
    {"ステファニヤ", "ステファニア"},
    {"リュサンデル", "リュサンデール"},
    {"リュザンデール", "リュサンデール"},
    {"閃光妃", "閃光姫"},
    {"麻酔師", "麻酔医"},
    {"ミカエラ", "ミカエル"},
    {"エリニュエス", "エリニュス"},
    {"キューブ・ポリス", "キューブポリス"},
    {"キュ－ブ", "キューブ"},
    {"ペルセフォネ", "ペルセポネ"},
    {"萬古", "万古"},
    {"七の地教", "七ノ地教"},
    {"七ノ地経", "七ノ地教"},
    {"精天使", "聖天使"},
    {"ソルバネ", "ソルヴァネ"},
    {"ソルヴァーネ", "ソルヴァネ"},
    {"光ノ山", "光の山"},
    {"光の剣士", "光の剣"},
    {"ガニメデ", "ガニュメート"},
    {"ガニュメデ", "ガニュメート"},
    {"イヌマル", "犬丸"},
    {"いぬまる", "犬丸"},
    {"まみ「", "魔美"},
    {"マミ", "魔美"},
};

// English spellings the catalog gave up, each with the spelling of its Name context (the reasons
// are the translator comments there): a text written from an old draft would bring them back.
inline constexpr Variant kRefusedEnglish[] = {
    {"Villan", "Villain"},
    {"Banko", "the Eternal"},
    {"murderous intent", "spirit of bloodlust"},
    {"Seven Lands faith", "the faith of the Seven Lands"},
    {"Lysander", "Lysandel"},
    {"Princess Senko", "Princess Lightflash"},
};

}  // namespace story_names
