// The event tables of the eight route buttons, b1 … b8, one journey segment each. Narration boxes
// are told by リュサンデール as "僕", never by name (b1 names him once, as he introduces himself);
// finds, battles and rewards keep their fixed wording, and their numbers are only words: nothing
// here touches the character record. Places, times and names follow docs/story-bible.md.
#include "game/story_tables.h"

namespace story {

namespace {

// One row per line keeps the text readable.
// clang-format off
// b1 "あるく": out of the village and across the watched desert to the mausoleum.
constexpr JourneyEvent kB1[] = {
    {10, Box("僕の名はリュサンデール。幼なじみの二人を連れて、生まれ育った村を旅立った。半分が犬で口のきけない少女、犬丸。そして無口な少年、スクブスだ。")},
    {10, Box("村の大人たちは、誰ひとりこの旅を許してくれなかった。")},
    {10, Box("それでも僕たちは、外の世界をこの目で見て、真実を知りたかった。")},
    {20, Picture("sabaku.jpg")},
    {20, Box("村は果てしない砂の海の真ん中にある。そこを監視ロボットが、昼も夜も巡回している。")},
    {30, Box("見つかれば、届け出もなく村を出た罪で、砂漠の門から木星の衛星ガニュメートの牢獄へ送られる。")},
    {35, Box("『砂』を手に入れた！")},
    {40, Box("砂丘をいくつも越えて、僕たちは古い霊廟にたどり着いた。")},
    {40, Box("そこでは一人の僧侶が、少女に経典を教えていた。")},
    {40, HandOver(ChapterId::Chapter1Continued)},
};

// b2 "あるく": towards the mountain of light; the watch robot takes 犬丸 and スクブス.
constexpr JourneyEvent kB2[] = {
    {10, Box("翌朝、僕たちは霊廟をあとにした。")},
    {10, Box("別れ際、僧侶のロマンシアに、なぜあの少女に教えを説くのかと尋ねてみた。")},
    {10, Box("「ヴィランはいずれ、私と同じ光の山の聖天使になる」と、彼は答えた。")},
    {10, Box("聖天使は年を取らず、死の海の渡り方を覚えれば、何度でも戻ってくるという。宇宙の真実を知っているのかと尋ねると、彼は「知りたければ、光の山へ行け」とだけ言った。こうして光の山が、僕たちの目指す場所になった。")},
    {20, Box("光の山の頂には天使たちの社があり、ふもとには、いにしえの偉大な戦士たちが眠る墓所がある。")},
    {25, Picture("sabaku.jpg")},
    {25, Box("お金 50円を発見した！")},
    {30, Picture("robo.jpg")},
    {30, Box("監視ロボットが現れた！！")},
    {30, Caption("たたかう")},
    {35, Box("監視ロボットがネットを放った！！")},
    {35, Caption("回避")},
    {40, Box("犬丸が監視ロボットに囚われた！！")},
    {40, Box("スクブスが監視ロボットに囚われた！！")},
    {40, Picture("sabaku.jpg")},
    {40, Box("リュサンデールは逃げ出した....")},
    {50, Box("網をかわしたその足で、僕は走った。もがく二人の声を背に、一度も振り返らなかった。助けようとさえしなかった。")},
    {50, Picture("yama.jpg")},
    {50, Box("犬丸とスクブスのいない道を、ひとりで歩き続けた。そして僕は、光の山にたどり着いた。")},
    {50, HandOver(ChapterId::Chapter2)},
};

// b3 "もどる": back across the desert for his friends, with the sword of light; a robot's chip
// opens the gate to the prison on Ganymede.
constexpr JourneyEvent kB3[] = {
    {10, Box("光の山の巫女、閃光姫が、アマンディーヌという聖天使の話を聞かせてくれた。アマンディーヌは、片目はつまらない男にあげたと笑ってみせるそうだ。けれど「つまらない男」というのは、照れ隠しの嘘だった。")},
    {10, Box("アマンディーヌは毎年、スターダンスの墓の前で蘇生の術を唱えている。")},
    {10, Box("その祈りは、かつて一度、死んだばかりのスターダンスをよみがえらせたことがある。")},
    {10, Box("ただし、唱える者は目の光を差し出さねばならない。あのとき唱えた先代の巫女は、自らも聖天使で、両の目をいちどきに差し出して見えなくなった。アマンディーヌの片目も、年ごとにかすみ、とうとう閉ざされた。")},
    {10, Box("糧となるのは、墓に結ばれた聖天使の力だ。だが今のスターダンスは、万古のもとへ送られている。そこから魂を呼び戻すには、ひとりの聖天使が祈っても、一度や二度では遠く及ばない。")},
    {10, Box("祈りが実を結ぶまで、あと五百年はかかる。そのときには、残る片目も見えなくなるだろう。")},
    {10, Box("その目を差し出してまで、彼女はひとりの男を待ち続けている。なのに僕は、網の中の犬丸とスクブスを見捨てて走った。恥ずかしくて、顔を上げられなかった。")},
    {10, Box("二人が送られたのは、木星の衛星ガニュメートの牢獄だ。閃光姫によれば、そこへ渡る門は、監視ロボットに埋めこまれた古代チップをかざしたときにしか開かない。――戻ろう。ロボットを倒してでも、二人のところへ。山を下りる僕に、閃光姫は布に包んだ一振りの剣を託した。")},
    {10, Picture("sabaku.jpg")},
    {15, Box("『光の剣』を手に入れた！")},
    {20, Picture("robo.jpg")},
    {20, Box("監視ロボットが現れた！！")},
    {20, Caption("たたかう")},
    {25, Box("光の剣が敵に 1059ダメージを与えた!!")},
    {30, Box("光の剣が敵に 1422ダメージを与えた!!")},
    {30, Box("監視ロボットは弱っている！！")},
    {30, Caption("たたかう")},
    {40, Picture("sabaku.jpg")},
    {40, Box("監視ロボットを倒した！！！")},
    {40, Box("経験値 320を入手した！！")},
    {40, Box("『古代チップ』を入手した！！")},
    {40, Picture("rouya.jpg")},
    {40, Box("リュサンデールは、ガニュメート牢獄に到着した")},
    {40, HandOver(ChapterId::Chapter3)},
};

// b4 "すすむ": into the prison, to the cell of 犬丸 and スクブス; the guide has no key.
constexpr JourneyEvent kB4[] = {
    {10, Picture("rouya2.jpg")},
    {10, Box("友を迎えに来たと僕が言うと、牢獄の麻酔医ミカエルは先に立って歩きだした。途中の牢では、エボリ・フェリックス・ケルボーズという男が膝を抱えていて、「外で俺の売ったシナユニを見かけたら、壊してくれ」と僕に頼んだ。ミカエルが案内したのは、犬丸とスクブスの囚われている牢屋の前までだった。牢のカギは、彼も持っていなかった。")},
    {10, Box("なぜ助けてくれるのかと聞くと、彼は表情ひとつ変えずに答えた。「止める理由がないからだ。心臓を奪われた男とは、この私だ。何も感じはしない。感じられたなら、友のために戻ってきた君が、きっとうらやましかっただろう。帰りも、そのチップで同じ門が開く」")},
    {20, Box("牢屋のカギをこじあけろ！！")},
    {20, Caption("こじあける")},
    {30, Box("カギが開いた！！")},
    {30, Caption("たすける")},
    {40, Box("リュサンデールは、見事、犬丸とスクブスを救出した！！")},
    {40, Box("旅人のランクが 1上昇した！")},
    {40, HandOver(ChapterId::Chapter4)},
};

// b5 "あるく": the truth from the shrine maiden, then the road to the capital. Here スクブス is
// named イクブス, his true name, for the rest of the story.
constexpr JourneyEvent kB5[] = {
    {10, Picture("yama.jpg")},
    {10, Box("閃光姫は、僕たちの村がもとは何だったのかを語った。光の剣がなぜ僕を選んだのかと尋ねると、「誰かのために引き返したからです」と答えた。あの剣は、選んだ者を聖天使に変え、その力をスターダンスの墓へ結ぶ。剣が僕の手に渡ってから、ふもとの墓は夜ごとに光っている。彼女は、静かにそう告げた。")},
    {10, Box("僕たちの村は天空艦隊6テイの基地で、ついこのあいだまで、大人たちがさまざまな種族で実験を続けていた。生きた兵器で、聖天使。どちらの言葉も、自分のこととは思えなかった。")},
    {10, Box("その傷跡は、今も僕たちの体に残っている。スクブスという名さえ、研究者たちが勝手につけた呼び名だった。女の悪魔の名を、男の彼に。一族がつけた本当の名は、イクブスだ。")},
    {10, Picture("sabaku.jpg")},
    {10, Box("本当の名を取り戻したイクブスと犬丸を連れて、僕は首都キューブポリスを目指した。")},
    {20, Box("キューブポリスは、この銀河でいちばん大きな都市だ。")},
    {20, Box("都の中心の塔は、木星の衛星から地球の中心核までを貫いている。\r塔の中では、およそ三百兆人が暮らしている。")},
    {20, Box("閃光姫によれば、キューブは都の塔そのものに宿っている。会ってみなさい、と彼女は勧めた。キューブに会うことこそ、宇宙の真実を知るいちばんの近道なのだと。")},
    {20, Box("まず塔のふもとに住む魔美という少女を訪ねなさい、とも言われた。かつてキューブに願いを叶えてもらった人だ。")},
    {25, Box("『壊れた機材』を発見した！")},
    {30, Box("流砂海賊が現れた！")},
    {30, Caption("たたかう")},
    {35, Box("流砂海賊に 2391ダメージ与えた!!")},
    {35, Box("流砂海賊を倒した！")},
    {35, Box("経験値 721を入手した!!")},
    {35, Box("『違法シナユニ』を手に入れた！")},
    {35, Caption("あるく")},
    {40, Picture("tou.jpg")},
    {40, Box("キューブポリスに到着した！")},
    {40, HandOver(ChapterId::Chapter5)},
};

// b6 "もどる": turning back from キューブ; the demon of worldly desire.
constexpr JourneyEvent kB6[] = {
    {10, Box("魔美は別れ際、僕たちの旅の無事を祈った。海賊から取り上げたシナユニを見せると、「見えないものなんて、見なくていいの」と笑う。僕はその場で、それを踏みつぶした。エボリとの約束は、これで果たせた。")},
    {10, Box("真実は、誰かに聞かせてもらうものじゃない。自分の手でつかみ取るものだ。魔美の言葉とイクブスの生き方から、僕はそれを学んだ。")},
    {10, Box("だから僕は、キューブに答えをもらうのをやめた。「挑むのは、もっと強くなってからだ」とイクブスも首を振った。僕たちは村へ引き返した。僕たちが造られたわけは、閃光姫も知らなかった。その答えも、イクブスの一族の手がかりも、村の古い基地に眠っているはずだ。")},
    {10, Picture("sabaku.jpg")},
    {15, Box("『明滅する部品』を発見した！")},
    {20, Box("煩悩という悪魔が現れた！")},
    {20, Caption("たたかう")},
    {25, Box("煩悩という悪魔はイクブスに攻撃した!")},
    {25, Box("イクブスは 240ダメージ食らった!!")},
    {30, Box("煩悩という悪魔に犬丸が攻撃!!")},
    {30, Box("煩悩という悪魔に 510ダメージ与えた!!")},
    {30, Box("煩悩という悪魔を倒した！")},
    {30, Box("経験値 690を入手した！")},
    {30, Box("＜レベルアップ！！＞")},
    {40, Box("倒れる間際、悪魔はイクブスの耳に何かをささやいた。それから彼は、ひと言も口をきかなくなった。")},
    {40, Box("その夜、眠っていた僕の首に、イクブスの指が食いこんだ。その目は、もう僕を見ていなかった。")},
    {40, Box("犬丸がその指を引きはがし、僕はイクブスの本当の名を叫んだ。それから彼が落ち着くまで、その体をずっと抱きしめていた。")},
    {40, Box("イクブスは泣きながら言った。「これからも、一緒に行かせてくれ」")},
    {40, Box("もちろんだ、どこまでも行こう。震えるその肩に手を置いたまま、僕はそう約束した。")},
    {40, HandOver(ChapterId::Chapter6)},
};

// b7 "あるく": ロマンシア on the road. The first boxes look ahead: the deaths come with his attack.
constexpr JourneyEvent kB7[] = {
    {10, Picture("sabaku.jpg")},
    {10, Box("砂の海を、三人で村へ向かった。犬丸が先を駆け、イクブスが黙って後ろを守る。いつもの並び方だった。")},
    {10, Box("僕はまだ知らなかった。光の剣の輝きが、砂丘の果てからロマンシアを呼び寄せてしまうことを。その並び方のまま、二人が僕の盾になって死ぬことを。")},
    {20, Picture("08.jpg")},
    {20, Box("ロマンシアが現れた！")},
    {20, Caption("たたかう")},
    {25, Box("ロマンシアの奥義が発動した！")},
    {25, Caption("回避")},
    {30, Box("リュサンデールは 9999ダメージを食らった････！")},
    {30, Box("ロマンシアに倒されてしまった････！")},
    {30, HandOver(ChapterId::FinalChapter)},
};

// b8 "めざめる": dreams in the dark, and waking.
constexpr JourneyEvent kB8[] = {
    {10, Picture("bak.jpg")},
    {10, Box("僕の心は、まだ深い闇の中にあった。")},
    {20, Box("リュサンデールは夢の中で『粘土』を手に入れた！")},
    {25, Box("リュサンデールは夢の中で『大羊の薬』を手に入れた！")},
    {30, Box("リュサンデールは夢から覚めた!!")},
    {30, HandOver(ChapterId::Epilogue)},
};

// clang-format on

}  // namespace

std::span<const JourneyEvent> b1Click() {
    return kB1;
}
std::span<const JourneyEvent> b2Click() {
    return kB2;
}
std::span<const JourneyEvent> b3Click() {
    return kB3;
}
std::span<const JourneyEvent> b4Click() {
    return kB4;
}
std::span<const JourneyEvent> b5Click() {
    return kB5;
}
std::span<const JourneyEvent> b6Click() {
    return kB6;
}
std::span<const JourneyEvent> b7Click() {
    return kB7;
}
std::span<const JourneyEvent> b8Click() {
    return kB8;
}

}  // namespace story
