/*
 * Holds a constant table that pairs picture file names with Japanese descriptions, and offers it
 * whole or by a single name. Both functions hand out the source text: Text only marks it for the
 * catalogs, so a caller that wants the player's language still has to pass a description through
 * the translation lookup.
 */
#include "game/picture_descriptions.h"

#include <algorithm>

#include "game/story_tables.h"

namespace story {

namespace {

// Written from the pictures as drawn; Text marks them for the translation catalogs. What a
// redrawing may change (faces, hands, the light of a scene) is left out; who is shown, where, and
// the mood are what the player is told.
constexpr PictureDescription kDescriptions[] = {
    {"bak.bmp", Text("満天の星の中心で白い光が輝き、そのまわりを七つの色とりどりの星がめぐっている"
                     "。丘の上の小さな二つの人影が、静かにそれを見上げている。")},
    {"bak.jpg",
     Text("紫の星雲を背に金色の円と三角が浮かんで三つの頂に目が開き、右の目のそばに光る立方体のキュ"
          "ーブ、左の目のそばに腕を広げたスターダンスが描かれている。厳かで神秘的な印。")},
    {"01.jpg", Text("古い霊廟の柱のあいだで、ロマンシアの教え子である金の三つ編みの少女が三つの目の"
                    "印のある赤い経典を胸に抱き、眉を上げ、唇を少し開いてこちらを見つめている。ひた"
                    "むきで、どこか不安げな表情。")},
    {"08.jpg",
     Text("深い茶色の頭巾の上に光の輪を戴き、長い灰色の髭を胸まで垂らした老僧ロマンシアが、首に数珠"
          "を下げ、眉を寄せた険しい目でこちらを見据えている。厳しく、悲しみを秘めた雰囲気。")},
    {"sabaku.jpg", Text("朝日が低く照らす砂丘を、角のある背の高い者、荷を背負った少年、犬の耳の小さ"
                        "な少女の三人が長い影を引いて歩き、遠くには監視ロボットの赤い目が光っている"
                        "。乾いた静けさに緊張が漂う。")},
    {"robo.jpg", Text("朝の砂漠の上に、赤く光る一つ目の丸い監視ロボットが脚を広げて浮かび、網を撃つ"
                      "銃を構えてこちらに迫ってくる。緊迫した場面。")},
    {"yama.jpg", Text("紫に暮れる空に光の山がそびえて頂の社から光が放たれ、ふもとの剣と石の墓標のあ"
                      "いだで、小さな旅人がひとり山を見上げている。荘厳で神聖な眺め。")},
    {"05.jpg",
     Text("夕暮れの墓所を背に、光の輪を戴き、波打つ赤褐色の髪で片目を眼帯で覆った天使アマンディーヌ"
          "が、首をかしげ、からかうように片方の口の端を上げている。余裕のある雰囲気。")},
    {"09.jpg",
     Text(
         "夕暮れの墓所を背に、光の輪と花の冠をつけた桃色の髪の少女ステファニアが、墓に供える白い花"
         "を両手で持ち、眉を少し上げてほほえみ、傍らを見上げている。あどけなく、やさしい雰囲気。")},
    {"07.jpg", Text("夕暮れの墓所を背に、光の輪を戴き、短い赤毛と顎の髭の戦士ローズが、薔薇の紋章の"
                    "ある鎧で、切っ先を下にして立てた剣の柄頭に両手を重ね、太い眉を寄せてまっすぐこ"
                    "ちらを見ている。厳しく張りつめた雰囲気。")},
    {"rouya.jpg", Text("縞模様の巨大な惑星が浮かぶ夜空の下、ひび割れた白い大地に黒いガニュメート牢"
                       "獄がそびえている。冷たく重苦しい眺め。")},
    {"06.jpg", Text("煉瓦の壁の牢の中で、頭を剃ったやつれた囚人エボリが鉄の首輪をつけ、顔の両脇の鉄"
                    "格子を両手で握りしめて、眉を苦しげに寄せ上げている。絶望に沈んだ雰囲気。")},
    {"00.jpg", Text("冷たい青緑のタイル壁を背に、灰色の髪をきつくなでつけ、マスクをつけた白衣の麻酔"
                    "医ミカエルが重いまぶたで立ち、胸には心臓を奪われた跡の黒くいびつな穴が開いて、"
                    "縁だけがかすかに光っている。冷ややかで謎めいた雰囲気。")},
    {"rouya2.jpg",
     Text("石の壁の暗い牢屋に高い窓から一筋の光が差し込み、藁の床に犬の耳の犬丸と角のあるスクブスが"
          "膝を抱えてうずくまり、格子の扉には重い錠前がかかっている。孤独で冷たい空気。")},
    {"02.jpg",
     Text("光の山の頂、社の赤い鳥居の下に、金の髪飾りをつけた黒く長い髪の閃光姫が、白い巫女の衣の袖"
          "に手を重ねて、目を伏せぎみに静かにたたずんでいる。厳かで憂いを帯びた雰囲気。")},
    {"tou.jpg",
     Text("月から伸びる銀色の細い塔がキューブポリスの街の灯を抜け、その下で赤く燃える大地の層を貫い"
          "て光る中心まで届き、空には縞模様の惑星が浮かんでいる。壮大で不穏な眺め。")},
    {"03.jpg", Text("夜のキューブポリスと光の輪をまとう銀の塔を背に、紫の短い髪で暗い上着の魔美が、"
                    "首をかしげ、見抜くように片方の口の端を上げ、肩のそばに光る小さな立方体が浮かん"
                    "でいる。静かで神秘的な雰囲気。")},
    {"04.jpg",
     Text("精霊の都の淡く光る尖塔を背に、白く長い髪を宙に広げ、額に赤い印のあるエリニュスが、赤い高"
          "い襟の衣で、眉を寄せて赤い目でこちらを見つめている。悲しげで近寄りがたい雰囲気。")},
};

}  // namespace

// The span takes its length from the array, so a new entry needs no count changed elsewhere. It
// refers to static storage and stays valid for the whole run.
std::span<const PictureDescription> pictureDescriptions() {
    return kDescriptions;
}

// The name is compared exactly, case and extension included: "bak.bmp" and "bak.jpg" are two
// pictures, while "01.JPG" or "cg/01.jpg" finds nothing.
std::string_view pictureDescription(std::string_view file_name) {
    // A linear search is enough for a table this short. It stops at the first match, so a second
    // entry under the same name would never be returned; keep the names unique.
    const auto found = std::find_if(
        std::begin(kDescriptions), std::end(kDescriptions),
        [file_name](const PictureDescription& entry) { return entry.file_name == file_name; });
    // The end iterator must not be dereferenced, so an unknown name gets a default view. Its
    // data() is null: test it with empty() before using it as text.
    return found != std::end(kDescriptions) ? found->description : std::string_view();
}

}  // namespace story
