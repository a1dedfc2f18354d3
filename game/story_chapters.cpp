// The eight chapters after the opening, each started by the last step of a journey segment.
// Lines without a speaker are narration, told by リュサンデール as "僕" (never by name), except in
// Chapter1Continued, where they are the voice of the teacher ロマンシア at his lesson, and in the
// two scenes he does not witness (Chapter2, Chapter3), which are told without a narrator.
// Voices: ロマンシア 私, だ/のだ; ヴィラン わたし, わ/の; アマンディーヌ わ/かしら;
// ローズ terse, だ/ぞ; 閃光姫 and リュサンデール (to his elders) です/ます; 魔美 わ/よ/の;
// エリニュス わ/の/なさい.
// What happens where and when, who knows what, the names and what each title promises are in
// docs/story-bible.md; a line that disagrees with it is a fault of the line or of the page.
#include "game/story_tables.h"

namespace story {

namespace {

// One step per line keeps the text readable.
// clang-format off
// At the mausoleum: ロマンシア goes on with his lesson for ヴィラン.
constexpr Step kChapter1Continued[] = {
    Picture("01.jpg"),
    Line("ヴィラン「そんなこと、もうとっくに知ってるわ」"),
    Line("いいかね、ヴィラン。何もかも知っているつもりになったとき、好奇心は死ぬ。それが何より恐ろしいことなのだ。"),
    Line("ヴィラン「それが大人になるってことでしょ？」"),
    Line("ある意味ではそうだ。だが、そういう大人になるのは、ほかの誰かに任せておけばいい。"),
    Line("七ノ地教とその経典を知る者は、今ではほんのひと握りだ。君には、それを学ぶ機会がある。"),
    Line("ヴィラン「……はいはい、わたしが悪かったわよ」"),
    Line("よろしい。では、続けよう。"),
    Picture("bak.jpg"),
    Line("さて、先ほど話した三つの目だ。これが、七ノ地教の印だ。"),
    Line("いちばん上の目は、万古の目と呼ばれている。"),
    Line("では、君に尋ねよう。万古とは何者かね？"),
    Line("ヴィラン「この宇宙がまだひとつだったころ、最初に生まれた知恵ある命でしょう」"),
    Line("そう、獣である前に、最初の知恵だ。右の目は天獣キメラの目。ともに描かれるのは、キューブだ。"),
    Line("キメラは命が尽きるたびに生まれ変わり、その新しい体をキューブが形づくる。だから、決して滅びることがない。"),
    Line("かつては二匹の猫の姿をとり、宇宙の最初の崩壊を食い止めたと伝えられている。"),
    Line("ヴィラン「じゃあ、左の目は？」"),
    Line("左の目は、獣ペルセポネの目だ。ともに描かれるのは、世に平和をもたらした人間、スターダンス。"),
    Picture("01.jpg"),
    Line("ヴィラン「わたし、スターダンスが大好き！」"),
    Line("それでこそ、この教えを学ぶ者だ。"),
    Picture("08.jpg"),
    Line("……だが、私はスターダンスを憎んでいる。"),
    Line("ヴィラン「どうして？」"),
    Line("あの男は、私からすべてを奪った。故郷も、愛した者たちも――一度は、この命までも。"),
    Reveal(2),
};

// The holy angels meet at their shrine on top of the mountain of light; the graves lie below.
constexpr Step kChapter2[] = {
    Line("－第二章　死の航行者達の集い－"),
    Picture("05.jpg"),
    Line("アマンディーヌ「死にぞこないが三人、こうしてそろうのは何年ぶりかしらね」"),
    Line("「ロマンシアは小さなヴィランのお守りで、霊廟を離れられないもの。しかたないわね」"),
    Picture("09.jpg"),
    Line("何百年たっても子どものままのステファニアが、父ローズの手を握り、母の眼帯を見上げて、その目はどうしたのと尋ねた。"),
    Line("アマンディーヌ「つまらない男にあげたのよ」"),
    Picture("07.jpg"),
    Line("ローズ「いい年をして、何を言っている」"),
    Line("アマンディーヌ「あら、妬いてるの？　旦那さま」"),
    Line("ローズ「ステファニア、下りるぞ。スターダンスが待っている」"),
    Picture("09.jpg"),
    Line("ステファニアは「はーい！」と、元気よく父に返事をした。"),
    Picture("05.jpg"),
    Line("アマンディーヌ「ちょっと！　スターダンスのお墓参りに、私を置いていく気！？」"),
    Reveal(3),
};

// In the prison on Ganymede.
constexpr Step kChapter3[] = {
    Line("－第三章 エボリ・フェリックス・ケルボーズの罪－"),
    Picture("06.jpg"),
    Line("エボリ「見えないものを見せる違法シナユニを売っただけで、懲役百八十億年だと……耐えられるわけがない」"),
    Line("麻酔医「あきらめることだ。さもなくば、あの男のように心を失うぞ」"),
    Line("エボリは「あの男」とは誰のことかと問い返した。「俺の知っている男か」"),
    Picture("00.jpg"),
    Line("麻酔医「ある時代の人々の感覚を麻痺させ、痛みから逃がしてやった男だ」"),
    Line("麻酔医「人は誰しも、何も感じずにいたいと願う」"),
    Line("麻酔医「そのくせ見えないものを見たがり、見てしまえば、すべてを捨てたくなる」"),
    Line("麻酔医「あの男はガニュメートに心臓を奪われた」"),
    Line("麻酔医「もう二度と、誰かを愛することはできない。それが、あの男の受けた罰だ」"),
    Reveal(4),
};

// Back on the mountain of light after the prison, the shrine maiden tells リュサンデール what he is.
constexpr Step kChapter4[] = {
    Line("－第四章 スクブスの血－"),
    Picture("02.jpg"),
    Line("閃光姫「ガニュメートから戻った者は、これまで一人もいません。それも三人そろって……。あなたは、もしやソルヴァネなのですか？」"),
    Line("リュサンデール「ソルヴァネって、何ですか？　村の大人たちが、よく口にしていた言葉です」"),
    Line("リュサンデール「でも、誰もその意味を教えてくれませんでした」"),
    Line("閃光姫「知らないほうがいいこともあります」"),
    Line("リュサンデール「僕は、真実を知るために旅をしているんです」"),
    Line("閃光姫「あなたがスクブスと呼ぶその連れは、悪魔ですね」"),
    Line("リュサンデール「スクブスは、僕の友達です」"),
    Line("閃光姫「彼は、快楽を支配する一族の血を引いています」"),
    Line("リュサンデール「どんな血が流れていても、友達であることに変わりはありません」"),
    Line("閃光姫「……わかりました。友のためにそう言える方なら、そして光の剣が選んだ方なら、あなたが何者か、お話ししましょう」"),
    Line("閃光姫「ソルヴァネとは、天空艦隊6テイが造り出した、生きた兵器なのです」"),
    Reveal(5),
};

// In キューブポリス, 魔美 asks each of them what they would wish for.
constexpr Step kChapter5[] = {
    Line("－第五章 真実を追い求める男－"),
    Picture("03.jpg"),
    Line("魔美「キューブに会えたら、どんな願いを叶えてもらうつもり？」"),
    Line("リュサンデール「宇宙の真実を、聞かせてほしいんです」"),
    Line("魔美「ふうん。じゃ、そっちの二人は？」"),
    Line("魔美の目が、犬丸に向けられた。"),
    Line("彼女は恥ずかしそうに、僕の背中へ隠れた。"),
    Line("知らない人の前に出るのは、今も苦手なのだ。"),
    Line("つらい目にばかりあってきた犬丸は、旅立ちの日、連れていってと泣いて僕にすがったのだった。"),
    Line("リュサンデール「犬丸は、村で受けた実験のせいで、もう言葉を話せません」"),
    Line("魔美「そっか……。じゃ、次はあんた」"),
    Line("魔美は、腕を組んで黙るイクブスに向き直った。"),
    Line("イクブスは同じ種族の生き残りを探しているが、それを誰かに頼む気はない。"),
    Line("魔美「あんた、キューブに挑むつもりでしょ」"),
    Line("リュサンデール「えっ！？」"),
    Line("魔美「この人、キューブに願う気なんてないよ。自分の腕がどこまで通じるか、試したいだけ。顔に書いてある」"),
    Line("リュサンデール「イクブスには、かなわないな」"),
    Line("魔美「願いを叶えてもらうだけなら、誰にだってできる。あたしがそうだったもん」"),
    Line("魔美「力はね、自分の手でつかみ取ってこそ価値があるの」"),
    Line("リュサンデール「イクブス、そんなことを考えていたなんて……。願いに頼らないところが、君らしいよ。君が友達で、よかった」"),
    Reveal(6),
};

// At the mausoleum: ロマンシア leaves for スターダンス's grave with his sword; ローズ makes him leave
// it, and tells him who is waking スターダンス, which sends him after the boy instead.
constexpr Step kChapter6[] = {
    Line("－第六章 スターダンスの復活－"),
    Picture("07.jpg"),
    Line("ローズ「ロマンシア、霊廟を空けてどこへ行く」"),
    Line("ロマンシア「光の山へ。スターダンスの墓参りだ」"),
    Line("ローズ「ならば、その剣は置いていけ。墓前に刃は要らん」"),
    Picture("08.jpg"),
    Line("ロマンシア「……よかろう」"),
    Line("ローズ「墓に刃を向けたところで、もう止められん。諦めさせに来たのだ。新たな聖天使が現れ、その力で、スターダンスの復活が早まっている」"),
    Line("ロマンシア「ヴィランに、もうそれほどの力があるはずがない」"),
    Picture("07.jpg"),
    Line("ローズ「ヴィランではない。閃光姫が光の剣を託したソルヴァネ、リュサンデールだ。あの子に手を出すな」"),
    Line("ロマンシア「……あの夜、ここに泊めた少年か」"),
    Reveal(7),
};

// In the desert, over リュサンデール felled by the 奥義 (b7), with 犬丸 and イクブス dead beside him;
// ヴィラン has followed her teacher. ロマンシア left his sword with ローズ; he kills with his hand.
constexpr Step kFinalChapter[] = {
    Line("－最終章 ヴィラン－"),
    Picture("08.jpg"),
    Line("ロマンシア「まだ息があるか。さすがはソルヴァネだ。だが、生まれたばかりの聖天使は、まだ死の海を渡れん。ここで死んでもらう」"),
    Picture("01.jpg"),
    Line("ヴィラン「先生、待って！　お願い、やめて！」"),
    Picture("08.jpg"),
    Line("ロマンシア「なぜついて来た。ローズは止めたが、この少年が死ねば、あの男の復活は、また五百年先へ遠のく」"),
    Picture("01.jpg"),
    Line("ヴィラン「どうして……！」"),
    Picture("08.jpg"),
    Line("ロマンシア「二度目の崩壊のとき、スターダンスは宇宙を生み直す力を、守ると誓った子に――死にかけていたステファニアに使ったのだ」"),
    Line("ロマンシア「私の故郷も愛した者も、崩れたまま戻らなかった。私自身も、あの崩壊で一度は死んだ」"),
    Line("ロマンシア「あの男は、世界より自分の願いを選んだ。人には、自分のためだけに生きたいときがある。今の私もだ」"),
    Picture("01.jpg"),
    Line("ヴィラン「先生……！」"),
    Picture("08.jpg"),
    Line("ロマンシア「すまない、ヴィラン。ひどい教師だったな」"),
    Box("クリア！！！！"),
    Line("奥義の光の前へ犬丸が跳び、イクブスが背中から僕を抱えこんだ。その二人が、かたわらでもう動かない。ロマンシアの手が胸に置かれ、心臓が止まった――そうして僕は、殺された。"),
    Reveal(8),
};

// In the city of spirits, inside the tower of キューブポリス (inside キューブ): リュサンデール wakes
// among friends.
constexpr Step kEpilogue[] = {
    Line("－エピローグ 再会－"),
    Picture("04.jpg"),
    Line("エリニュス「……目覚めたか。よかった」"),
    Line("リュサンデール「あ、あの……」"),
    Line("エリニュス「あまり見るな。私は殺意の精霊だ」"),
    Line("リュサンデール「どうして、僕はここに？　犬丸とイクブスは？」"),
    Line("エリニュス「経典に通じたヴィランが、そなたをこの精霊の都へ運んだ。聖天使の力も及ばぬ地ゆえ、ロマンシアも追っては来られぬ。今は二人を迎えに、砂漠へ戻っている」"),
    Line("ヴィランを待つあいだ、エリニュスは、落ち着かない僕に話してくれた。この都では、夢に見たものさえ形になること。そして、自分の生い立ちを。"),
    Line("エリニュスには、母親がいなかった。"),
    Line("父は無法者で、いつも追っ手から逃げていた。"),
    Line("敵に体を切り刻まれたその父の血から、彼女は生まれたのだ。"),
    Line("そして殺戮と復讐の神々が、父の憎しみを糧に、彼女を殺意の精霊に変えた。"),
    Picture("01.jpg"),
    Line("ヴィラン「リュサンデール！　気がついたのね！」"),
    Line("ヴィランは、犬丸とイクブスの亡骸を抱えていた。砂にまみれた二人は、ぴくりとも動かない。僕は声も出せずに、その冷たい手を握りしめた。"),
    Line("ロマンシアは僕の死を見届けて、光の山へ去ったという。そのあとで、もう一度息をしはじめた僕を、ヴィランは真っ先にここへ運んだのだ。"),
    Line("死の海を渡れないはずの僕が戻ってこられたのは、ソルヴァネの体のおかげだろう。だが、僕が生きているだけで、スターダンスの復活は早まる。そのせいで、二人は殺されたのだ。"),
    Line("夢の薬など、本当に効くのか。震える手で大羊の薬を含ませると、咳きこみながら、イクブスが息を吹き返した。泣きじゃくる僕の頭に、彼は黙って手を置いた。"),
    Line("けれど犬丸の傷は深く、薬だけでは治せなかった。"),
    Line("体の欠けたところを夢の粘土が埋めると、犬丸の胸が、小さく上下しはじめた。"),
    Picture("tou.jpg"),
    Line("エリニュスの話は本当だった。そうして、僕は気づいた。この都は、あの塔の奥――思いに形を与えるキューブの内にある。会うのをやめたキューブの中に、僕はいたのだ。"),
    Line("エリニュスによれば、その形を保たせているのは、ヴィランの力でもある。師に背く悪役になってまで、彼女は僕たちを選んだのだ。"),
    Picture("04.jpg"),
    Line("二人を殺したロマンシアの顔が、まぶたの裏から離れない。スターダンスの墓は今夜も光るだろう。それを見れば、彼は僕が生きていると知って、また来る。エリニュスが、ふと眉をひそめた。"),
    Line("エリニュス「そなたの目に、復讐の闇が入りこんでいる」"),
    Picture("01.jpg"),
    Line("乾いた音が響いた。闇を追い払うように、ヴィランが僕の頬を思いきりはたいたのだ。"),
    Line("僕がぶたれたと思ったのか、起き上がったばかりの犬丸が牙をむき、ヴィランの腕に噛みついた。"),
    Line("僕たちはあわてて引き離したが、ヴィランの腕には深い噛み傷が残った。"),
    Line("リュサンデール「犬丸、落ち着いて。ヴィランは敵じゃない」"),
    Line("牙をむく犬丸の顔は、さっきまでの僕の顔だった。犬丸がうなり声をおさめると、僕の目の闇も、すっと引いていった。"),
    Line("ヴィラン「犬丸のおかげで、あなたの目から闇が消えたわ」"),
    Line("ヴィランは噛まれた腕をさすりながら、やさしい目で犬丸を見つめた。"),
    Line("リュサンデール「……犬丸が、僕を？」"),
    Picture("04.jpg"),
    Line("エリニュス「そなたが我を忘れかけたとき、犬丸が静けさへ連れ戻してくれよう」"),
    Line("エリニュス「イクブスは、さっきのように、思いやりでそなたを安らがせよう」"),
    Line("エリニュス「旅の中で、二人を大切にするがよい」"),
    Line("僕はみんなに礼を言い、殺意の精霊の目を、今度はまっすぐに見返して、うなずいた。ロマンシアが来る前に、村の古い基地へ行こう。復讐のためではなく、真実を、この手でつかむために。"),
    Box(kCredit),
    Box("　お　し　ま　い　"),
    Close(),
};

// clang-format on

}  // namespace

std::span<const Step> Chapter1Continued() {
    return kChapter1Continued;
}
std::span<const Step> Chapter2() {
    return kChapter2;
}
std::span<const Step> Chapter3() {
    return kChapter3;
}
std::span<const Step> Chapter4() {
    return kChapter4;
}
std::span<const Step> Chapter5() {
    return kChapter5;
}
std::span<const Step> Chapter6() {
    return kChapter6;
}
std::span<const Step> FinalChapter() {
    return kFinalChapter;
}
std::span<const Step> Epilogue() {
    return kEpilogue;
}

}  // namespace story
