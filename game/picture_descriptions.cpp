#include "game/picture_descriptions.h"

#include <algorithm>

#include "game/story_tables.h"

namespace story {

namespace {

// Written from the pictures as drawn; Text marks them for the translation catalogs. What a
// redrawing may change (faces, hands, the light of a scene) is left out; who is shown, where, and
// the mood are what the player is told.
constexpr PictureDescription kDescriptions[] = {
    {"bak.bmp",
     Text("満天の星の中心で白い光が輝き、そのまわりを七つの色とりどりの星がめぐっている。"
          "丘の上の小さな二つの人影が、静かにそれを見上げている。")},
    {"bak.jpg", Text("暗い石の壁に、金色の円と三角が刻まれ、三つの頂に目がひとつずつ開いている。"
                     "両脇に蝋燭がともる、厳かで不気味な印。")},
    {"01.jpg", Text("古い霊廟の柱のあいだで、金色の長い三つ編みに光の輪を戴いた少女ヴィランが、"
                    "赤い経典を胸に抱いてほほえんでいる。清らかで穏やかな雰囲気。")},
    {"08.jpg", Text("茶色の頭巾をかぶった白い髭の僧侶ロマンシアが、赤く燃える空を背に、"
                    "胸の前で数珠を握り、光る目でこちらを見据えている。厳しく沈んだ雰囲気。")},
    {"sabaku.jpg", Text("月の照らす夜の砂漠で、監視の光の筋が砂丘をなめ、砂の上に足跡が続いている。"
                        "張りつめた静けさ。")},
    {"robo.jpg", Text("星の出た夜の砂漠の上に、赤く光る一つ目の丸い監視ロボットが脚を広げて浮かび、"
                      "こちらに迫ってくる。緊迫した場面。")},
    {"yama.jpg", Text("紫に暮れる空に光の山がそびえ、頂の建物から光が放たれている。"
                      "ふもとには墓標が並ぶ、荘厳で神聖な眺め。")},
    {"05.jpg", Text("赤く長い髪に光の輪と白い翼をもつ天使アマンディーヌが、片目を眼帯で覆い、"
                    "腕を組んで、からかうように片方の口の端を上げている。余裕のある雰囲気。")},
    {"09.jpg", Text("花の冠をつけた桃色の長い髪の少女ステファニアが、花の咲く野原で黄色い花を手に、"
                    "口を開けて笑っている。明るくやわらかな雰囲気。")},
    {"07.jpg",
     Text("赤い髪と髭の戦士ローズが、胸に赤い薔薇の紋章のある鎧を着て、腕を組んで立っている。"
          "赤い花びらが舞う、重く張りつめた雰囲気。")},
    {"rouya.jpg", Text("縞模様の巨大な惑星が浮かぶ夜空の下、ひび割れた白い大地に黒いガニュメート牢"
                       "獄がそびえている。"
                       "冷たく重苦しい眺め。")},
    {"06.jpg", Text("鉄格子の向こうで、灰色の囚人服を着た男エボリが格子を握り、こちらを見ている。"
                    "薄暗く沈んだ雰囲気。")},
    {"00.jpg", Text("銀髪でマスクをつけた白衣の麻酔医ミカエルが、暗い青緑の光の中に立っている。"
                    "胸元にハートの光が浮かぶ、冷ややかで謎めいた雰囲気。")},
    {"rouya2.jpg",
     Text("石の壁に囲まれた暗い牢屋に、高い窓の格子から一筋の光が差し込み、床には藁が散っている。"
          "孤独で冷たい空気。")},
    {"02.jpg", Text("金の冠をかぶった黒く長い髪の閃光姫が、光の筋が広がる紫の空を背に、白い衣で静か"
                    "にたたずんでい"
                    "る。"
                    "高貴で厳かな雰囲気。")},
    {"tou.jpg",
     Text("キューブポリスの街の灯の上に、銀色の細い塔が天へ伸び、空には縞模様の惑星が浮かんでいる。"
          "地平が赤く燃える、壮大で不穏な眺め。")},
    {"03.jpg", Text("紫の髪の魔美が、暗い色の服を着て、手のひらに光る小さな立方体を浮かべている。"
                    "静かで神秘的な雰囲気。")},
    {"04.jpg", Text("白く長い髪を翼のように広げ、額に赤い印のあるエリニュスが、赤い衣をまとい、"
                    "胸の前で両手を重ねている。悲しげで近寄りがたい雰囲気。")},
};

}  // namespace

std::span<const PictureDescription> pictureDescriptions() {
    return kDescriptions;
}

std::string_view pictureDescription(std::string_view file_name) {
    const auto found = std::find_if(
        std::begin(kDescriptions), std::end(kDescriptions),
        [file_name](const PictureDescription& entry) { return entry.file_name == file_name; });
    return found != std::end(kDescriptions) ? found->description : std::string_view();
}

}  // namespace story
