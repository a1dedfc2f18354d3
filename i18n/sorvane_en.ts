<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>EWaveMixError</name>
    <message>
        <source>Session already initialized</source>
        <translation>Session already initialized</translation>
    </message>
    <message>
        <source>Error registering class #</source>
        <translation>Error registering class #</translation>
    </message>
    <message>
        <source>No wave output devices available</source>
        <translation>No wave output devices available</translation>
    </message>
    <message>
        <source>Unable to allocate memory for waveform data.  Try making more memory available by closing other applications.</source>
        <translation>Unable to allocate memory for waveform data.  Try making more memory available by closing other applications.</translation>
    </message>
    <message>
        <source> is a syncronous (blocking) wave output device.  This will not permit audio to play while other applications are running</source>
        <translation> is a syncronous (blocking) wave output device.  This will not permit audio to play while other applications are running</translation>
    </message>
    <message>
        <source> is not compatible with the realtime wavemixer</source>
        <translation> is not compatible with the realtime wavemixer</translation>
    </message>
    <message>
        <source>Invalid Session handle</source>
        <translation>Invalid Session handle</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Unknown Device</translation>
    </message>
    <message>
        <source>Failed to create callback window</source>
        <translation>Failed to create callback window</translation>
    </message>
    <message>
        <source>Failed to open waveform output device #</source>
        <translation>Failed to open waveform output device #</translation>
    </message>
    <message>
        <source>Unable to prepare wave header #</source>
        <translation>Unable to prepare wave header #</translation>
    </message>
    <message>
        <source>Invalid Flags</source>
        <translation>Invalid Flags</translation>
    </message>
    <message>
        <source>Invalid channel number</source>
        <translation>Invalid channel number</translation>
    </message>
    <message>
        <source>Invalid number of channels</source>
        <translation>Invalid number of channels</translation>
    </message>
    <message>
        <source>The channel has already been opened</source>
        <translation>The channel has already been opened</translation>
    </message>
    <message>
        <source>Invalid flag</source>
        <translation>Invalid flag</translation>
    </message>
    <message>
        <source>The specified channel was not open</source>
        <translation>The specified channel was not open</translation>
    </message>
    <message>
        <source>nil parameters pointer passed to WaveMixPlay</source>
        <translation>nil parameters pointer passed to WaveMixPlay</translation>
    </message>
    <message>
        <source>nil wave pointer passed to WaveMixPlay!</source>
        <translation>nil wave pointer passed to WaveMixPlay!</translation>
    </message>
    <message>
        <source>Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)</source>
        <translation>Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)</translation>
    </message>
    <message>
        <source>You must open a channel before you can play a wave</source>
        <translation>You must open a channel before you can play a wave</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Failed to write block to device</source>
        <translation>Failed to write block to device</translation>
    </message>
    <message>
        <source>The waveform device can´t play this format</source>
        <translation>The waveform device can´t play this format</translation>
    </message>
    <message>
        <source>Failed to open &quot;WAVE&quot; resource </source>
        <translation>Failed to open &quot;WAVE&quot; resource </translation>
    </message>
    <message>
        <source>Failed to lock &quot;WAVE&quot; resource</source>
        <translation>Failed to lock &quot;WAVE&quot; resource</translation>
    </message>
    <message>
        <source>Failed to open resource, mmioOpen error= </source>
        <translation>Failed to open resource, mmioOpen error= </translation>
    </message>
    <message>
        <source>.#13May need to make sure resource is marked read-write</source>
        <translation>.#13May need to make sure resource is marked read-write</translation>
    </message>
    <message>
        <source>Failed to open memory file, mmioOpen error=</source>
        <translation>Failed to open memory file, mmioOpen error=</translation>
    </message>
    <message>
        <source>.#13May need to make sure memory is read-write</source>
        <translation>.#13May need to make sure memory is read-write</translation>
    </message>
    <message>
        <source>Failed to open wave file </source>
        <translation>Failed to open wave file </translation>
    </message>
    <message>
        <source>This is not a WAVE file</source>
        <translation>This is not a WAVE file</translation>
    </message>
    <message>
        <source>WAVE file is corrupted</source>
        <translation>WAVE file is corrupted</translation>
    </message>
    <message>
        <source>Failed to read format chunk</source>
        <translation>Failed to read format chunk</translation>
    </message>
    <message>
        <source>The file is not a PCM file</source>
        <translation>The file is not a PCM file</translation>
    </message>
    <message>
        <source>WAVE file has no data chunk</source>
        <translation>WAVE file has no data chunk</translation>
    </message>
    <message>
        <source>The data chunk has no data</source>
        <translation>The data chunk has no data</translation>
    </message>
    <message>
        <source>Failed to read data chunk</source>
        <translation>Failed to read data chunk</translation>
    </message>
    <message>
        <source>File format not supported</source>
        <translation>File format not supported</translation>
    </message>
    <message>
        <source>The given pointer was not valid</source>
        <translation>The given pointer was not valid</translation>
    </message>
</context>
<context>
    <name>IoError</name>
    <message>
        <source>ﾌｧｲﾙが見つかりません</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>不正なﾌｧｲﾙ名です</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙへのｱｸｾｽが拒否されました</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>ﾃﾞｨｽｸがいっぱいです</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>入力値が数値ではありません</source>
        <translation>Invalid numeric input</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙが大きすぎます</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>I/O ｴﾗｰ (%1)</source>
        <translation>I/O error (%1)</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ</source>
        <translation>Application Error</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>To play without sound, start the game with SORVANE_AUDIO=null.</source>
        <translation>To play without sound, start the game with SORVANE_AUDIO=null.</translation>
    </message>
</context>
<context>
    <name>Name</name>
    <message>
        <source>エボリ・フェリックス・ケルボーズ</source>
        <translation>Ebori Felix Kerboze</translation>
    </message>
    <message>
        <source>キューブポリス</source>
        <translation>Cubepolis</translation>
    </message>
    <message>
        <source>リュサンデール</source>
        <translation>Lysandel</translation>
    </message>
    <message>
        <source>アマンディーヌ</source>
        <translation>Amandine</translation>
    </message>
    <message>
        <source>スターダンス</source>
        <translation>Stardance</translation>
    </message>
    <message>
        <source>ステファニア</source>
        <translation>Stefania</translation>
    </message>
    <message>
        <source>ガニュメート</source>
        <translation>Ganymede</translation>
    </message>
    <message>
        <source>ペルセポネ</source>
        <translation>Persephone</translation>
    </message>
    <message>
        <source>ソルヴァネ</source>
        <translation>Sorvane</translation>
    </message>
    <message>
        <source>ロマンシア</source>
        <translation>Romancia</translation>
    </message>
    <message>
        <source>エリニュス</source>
        <translation>Erinys</translation>
    </message>
    <message>
        <source>ヴィラン</source>
        <translation>Villan</translation>
    </message>
    <message>
        <source>ローズ</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>エボリ</source>
        <translation>Ebori</translation>
    </message>
    <message>
        <source>イクブス</source>
        <translation>Incubus</translation>
    </message>
    <message>
        <source>スクブス</source>
        <translation>Succubus</translation>
    </message>
    <message>
        <source>キューブ</source>
        <translation>Cube</translation>
    </message>
    <message>
        <source>キメラ</source>
        <translation>Chimera</translation>
    </message>
    <message>
        <source>ミカエル</source>
        <translation>Michael</translation>
    </message>
    <message>
        <source>閃光姫</source>
        <translation>Princess Senko</translation>
    </message>
    <message>
        <source>魔美</source>
        <translation>Mami</translation>
    </message>
    <message>
        <source>犬丸</source>
        <translation>Inumaru</translation>
    </message>
    <message>
        <source>万古</source>
        <translation>Banko</translation>
    </message>
    <message>
        <source>七ノ地教</source>
        <translation>Seven Lands</translation>
    </message>
    <message>
        <source>6テイ</source>
        <translation>6-Tei</translation>
    </message>
    <message>
        <source>光の山</source>
        <translation>Mountain of Light</translation>
    </message>
    <message>
        <source>精霊の都</source>
        <translation>City of Spirits</translation>
    </message>
    <message>
        <source>地球</source>
        <translation>Earth</translation>
    </message>
    <message>
        <source>木星</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>アルディス</source>
        <translation>Ardis</translation>
    </message>
    <message>
        <source>ベルナ</source>
        <translation>Berna</translation>
    </message>
    <message>
        <source>カシウス</source>
        <translation>Cassius</translation>
    </message>
    <message>
        <source>ダリア</source>
        <translation>Dahlia</translation>
    </message>
    <message>
        <source>エルネスト</source>
        <translation>Ernesto</translation>
    </message>
    <message>
        <source>フィオナ</source>
        <translation>Fiona</translation>
    </message>
    <message>
        <source>ガレス</source>
        <translation>Gareth</translation>
    </message>
    <message>
        <source>ハンナ</source>
        <translation>Hanna</translation>
    </message>
    <message>
        <source>イグナーツ</source>
        <translation>Ignaz</translation>
    </message>
    <message>
        <source>ジゼル</source>
        <translation>Giselle</translation>
    </message>
    <message>
        <source>カイル</source>
        <translation>Kyle</translation>
    </message>
    <message>
        <source>リオネル</source>
        <translation>Lionel</translation>
    </message>
    <message>
        <source>ミレイユ</source>
        <translation>Mireille</translation>
    </message>
    <message>
        <source>ノエル</source>
        <translation>Noel</translation>
    </message>
    <message>
        <source>オーウェン</source>
        <translation>Owen</translation>
    </message>
    <message>
        <source>ペトラ</source>
        <translation>Petra</translation>
    </message>
    <message>
        <source>クラウス</source>
        <translation>Klaus</translation>
    </message>
    <message>
        <source>ロザリンド</source>
        <translation>Rosalind</translation>
    </message>
    <message>
        <source>セドリック</source>
        <translation>Cedric</translation>
    </message>
    <message>
        <source>タリア</source>
        <translation>Talia</translation>
    </message>
    <message>
        <source>ウルスラ</source>
        <translation>Ursula</translation>
    </message>
    <message>
        <source>ヴィクトル</source>
        <translation>Viktor</translation>
    </message>
    <message>
        <source>ウェンディ</source>
        <translation>Wendy</translation>
    </message>
    <message>
        <source>ゼノン</source>
        <translation>Zenon</translation>
    </message>
    <message>
        <source>ヤスミン</source>
        <translation>Yasmin</translation>
    </message>
    <message>
        <source>アデル</source>
        <translation>Adele</translation>
    </message>
    <message>
        <source>ブラム</source>
        <translation>Bram</translation>
    </message>
    <message>
        <source>セレスト</source>
        <translation>Celeste</translation>
    </message>
    <message>
        <source>ドミニク</source>
        <translation>Dominic</translation>
    </message>
    <message>
        <source>エリーゼ</source>
        <translation>Elise</translation>
    </message>
    <message>
        <source>ファルク</source>
        <translation>Falk</translation>
    </message>
    <message>
        <source>グレタ</source>
        <translation>Greta</translation>
    </message>
    <message>
        <source>ヒューゴ</source>
        <translation>Hugo</translation>
    </message>
    <message>
        <source>イリス</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>ヨナス</source>
        <translation>Jonas</translation>
    </message>
    <message>
        <source>カミラ</source>
        <translation>Camilla</translation>
    </message>
    <message>
        <source>ルシアン</source>
        <translation>Lucien</translation>
    </message>
    <message>
        <source>マルガ</source>
        <translation>Marga</translation>
    </message>
    <message>
        <source>ニコラ</source>
        <translation>Nicola</translation>
    </message>
    <message>
        <source>オリヴィア</source>
        <translation>Olivia</translation>
    </message>
    <message>
        <source>パスカル</source>
        <translation>Pascal</translation>
    </message>
    <message>
        <source>ラウラ</source>
        <translation>Laura</translation>
    </message>
    <message>
        <source>シモン</source>
        <translation>Simon</translation>
    </message>
    <message>
        <source>テオ</source>
        <translation>Theo</translation>
    </message>
    <message>
        <source>ユリア</source>
        <translation>Julia</translation>
    </message>
    <message>
        <source>ヴァレリー</source>
        <translation>Valerie</translation>
    </message>
    <message>
        <source>ゼフィラ</source>
        <translation>Zephyra</translation>
    </message>
    <message>
        <source>レオン</source>
        <translation>Leon</translation>
    </message>
    <message>
        <source>ソフィア</source>
        <translation>Sofia</translation>
    </message>
    <message>
        <source>マティアス</source>
        <translation>Matthias</translation>
    </message>
    <message>
        <source>あかね</source>
        <translation>Akane</translation>
    </message>
    <message>
        <source>いぶき</source>
        <translation>Ibuki</translation>
    </message>
    <message>
        <source>うしお</source>
        <translation>Ushio</translation>
    </message>
    <message>
        <source>えにし</source>
        <translation>Enishi</translation>
    </message>
    <message>
        <source>かえで</source>
        <translation>Kaede</translation>
    </message>
    <message>
        <source>きよら</source>
        <translation>Kiyora</translation>
    </message>
    <message>
        <source>こはる</source>
        <translation>Koharu</translation>
    </message>
    <message>
        <source>さくや</source>
        <translation>Sakuya</translation>
    </message>
    <message>
        <source>しずく</source>
        <translation>Shizuku</translation>
    </message>
    <message>
        <source>すばる</source>
        <translation>Subaru</translation>
    </message>
    <message>
        <source>たまき</source>
        <translation>Tamaki</translation>
    </message>
    <message>
        <source>ちとせ</source>
        <translation>Chitose</translation>
    </message>
    <message>
        <source>つばさ</source>
        <translation>Tsubasa</translation>
    </message>
    <message>
        <source>ときわ</source>
        <translation>Tokiwa</translation>
    </message>
    <message>
        <source>なぎさ</source>
        <translation>Nagisa</translation>
    </message>
    <message>
        <source>はやて</source>
        <translation>Hayate</translation>
    </message>
    <message>
        <source>ひなた</source>
        <translation>Hinata</translation>
    </message>
    <message>
        <source>ほのか</source>
        <translation>Honoka</translation>
    </message>
    <message>
        <source>みずほ</source>
        <translation>Mizuho</translation>
    </message>
    <message>
        <source>もみじ</source>
        <translation>Momiji</translation>
    </message>
    <message>
        <source>やまと</source>
        <translation>Yamato</translation>
    </message>
    <message>
        <source>ゆうひ</source>
        <translation>Yuhi</translation>
    </message>
    <message>
        <source>よしの</source>
        <translation>Yoshino</translation>
    </message>
    <message>
        <source>りんか</source>
        <translation>Rinka</translation>
    </message>
    <message>
        <source>わかば</source>
        <translation>Wakaba</translation>
    </message>
    <message>
        <source>蒼太</source>
        <translation>Sota</translation>
    </message>
    <message>
        <source>紅葉</source>
        <translation>Kureha</translation>
    </message>
    <message>
        <source>千尋</source>
        <translation>Chihiro</translation>
    </message>
    <message>
        <source>大和</source>
        <translation>Yamato</translation>
    </message>
    <message>
        <source>風花</source>
        <translation>Fuka</translation>
    </message>
    <message>
        <source>陽介</source>
        <translation>Yosuke</translation>
    </message>
    <message>
        <source>美月</source>
        <translation>Mizuki</translation>
    </message>
    <message>
        <source>琥珀</source>
        <translation>Kohaku</translation>
    </message>
    <message>
        <source>真白</source>
        <translation>Mashiro</translation>
    </message>
    <message>
        <source>悠真</source>
        <translation>Yuma</translation>
    </message>
    <message>
        <source>葵</source>
        <translation>Aoi</translation>
    </message>
    <message>
        <source>凛</source>
        <translation>Rin</translation>
    </message>
    <message>
        <source>灯</source>
        <translation>Akari</translation>
    </message>
    <message>
        <source>湊</source>
        <translation>Minato</translation>
    </message>
    <message>
        <source>朔</source>
        <translation>Saku</translation>
    </message>
    <message>
        <source>天空艦隊6テイ</source>
        <translation>Sky Fleet 6-Tei</translation>
    </message>
    <message>
        <source>違法シナユニ</source>
        <translation>Illegal Shinayuni</translation>
    </message>
    <message>
        <source>監視ロボット</source>
        <translation>surveillance robot</translation>
    </message>
    <message>
        <source>殺意の精霊</source>
        <translation>spirit of murderous intent</translation>
    </message>
    <message>
        <source>光の剣</source>
        <translation>Sword of Light</translation>
    </message>
    <message>
        <source>聖天使</source>
        <translation>holy angel</translation>
    </message>
    <message>
        <source>麻酔医</source>
        <translation>anaesthetist</translation>
    </message>
    <message>
        <source>流砂海賊</source>
        <translation>quicksand pirate</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>ﾌｧｲﾙ %1 は開けません</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 は画像として読めません</source>
        <translation>File %1 cannot be read as a picture</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>名前%1 %2歳(%3/99)</source>
        <translation>Name %1  Age %2 (%3/99)</translation>
    </message>
    <message>
        <source>種族%1</source>
        <translation>Race %1</translation>
    </message>
    <message>
        <source>HP:%1/%2 MP:%3/%4</source>
        <translation>HP:%1/%2 MP:%3/%4</translation>
    </message>
    <message>
        <source>攻:%1 防:%2 運:%3</source>
        <translation>ATK:%1 DEF:%2 LUCK:%3</translation>
    </message>
    <message>
        <source>知:%1 精:%2 悟:%3</source>
        <translation>INT:%1 SPI:%2 INSIGHT:%3</translation>
    </message>
    <message>
        <source>お腹:%1/99 体重:%2kg</source>
        <translation>Stomach:%1/99 Weight:%2kg</translation>
    </message>
</context>
<context>
    <name>game::TForm1</name>
    <message>
        <source>ｾｰﾌﾞできませんでした。<byte value="xd"/>ｾｰﾌﾞせずにｹﾞｰﾑを終了しますか?<byte value="xd"/>(終了しても、前回ｾｰﾌﾞしたﾃﾞｰﾀはそのまま残ります)</source>
        <translation>The game could not be saved.<byte value="xd"/>Quit the game without saving?<byte value="xd"/>(If you quit, the data you saved last time stays as it was.)</translation>
    </message>
    <message>
        <source>-CLICK-</source>
        <translation>-CLICK-</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NEW GAME</translation>
    </message>
    <message>
        <source>ﾌﾟﾛｸﾞﾗﾑのﾌｫﾙﾀﾞが見つかりません (%1)</source>
        <translation>The program&apos;s folder cannot be found (%1)</translation>
    </message>
    <message>
        <source>SAVE....complete</source>
        <translation>SAVE....complete</translation>
    </message>
    <message>
        <source>-BACK %1/%2-</source>
        <translation>-BACK %1/%2-</translation>
    </message>
    <message>
        <source>音量 %1</source>
        <translation>Volume %1</translation>
    </message>
    <message>
        <source>  消音</source>
        <translation>  Muted</translation>
    </message>
    <message>
        <source>消音</source>
        <translation>Muted</translation>
    </message>
    <message>
        <source>音量 %1/%2</source>
        <translation>Volume %1/%2</translation>
    </message>
</context>
<context>
    <name>story</name>
    <message>
        <source>ソルヴァネ&#x3000;制作・ソルヴァネ開発チーム&#x3000;2026</source>
        <translation>Sorvane — made by the Sorvane development team, 2026</translation>
    </message>
    <message>
        <source>あるく</source>
        <translation>Walk</translation>
    </message>
    <message>
        <source>もどる</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>すすむ</source>
        <translation>Go on</translation>
    </message>
    <message>
        <source>めざめる</source>
        <translation>Wake up</translation>
    </message>
    <message>
        <source>ヴィラン「そんなこと、もうとっくに知ってるわ」</source>
        <translation>Villan: “I knew all that ages ago.”</translation>
    </message>
    <message>
        <source>何もかも知っているつもりになったとき、好奇心は死ぬ。それが何より恐ろしいことなのだ。</source>
        <translation>When we believe we know everything, curiosity dies. There is nothing more terrible than that.</translation>
    </message>
    <message>
        <source>ヴィラン「それが大人になるってことでしょ？」</source>
        <translation>Villan: “Isn&apos;t that what growing up means?”</translation>
    </message>
    <message>
        <source>ある意味ではそうだ。だが、その役は他の誰かに任せておけばいい。</source>
        <translation>In a sense, yes. But that part may be left to someone else.</translation>
    </message>
    <message>
        <source>七ノ地教とその経典を知る者は、今ではほんのひと握りだ。君には、それを学ぶ機会がある。</source>
        <translation>Only a handful now know the Seven Lands faith and its scripture. You have the chance to learn them.</translation>
    </message>
    <message>
        <source>ヴィラン「……はいはい、わたしが悪かったわよ」</source>
        <translation>Villan: “...All right, all right. I was wrong, okay?”</translation>
    </message>
    <message>
        <source>よろしい。では、続けよう。</source>
        <translation>Very well. Let us continue.</translation>
    </message>
    <message>
        <source>この三つの目が、七ノ地教の印だ。</source>
        <translation>These three eyes are the sign of the Seven Lands faith.</translation>
    </message>
    <message>
        <source>いちばん上の目は、万古の目と呼ばれている。</source>
        <translation>The topmost eye is called the eye of Banko.</translation>
    </message>
    <message>
        <source>万古とは何者か、君は知っているかね？</source>
        <translation>Do you know who Banko is?</translation>
    </message>
    <message>
        <source>かつては二匹の猫の姿をとり、宇宙の最初の崩壊を食い止めたと伝えられている。</source>
        <translation>It is said that it once took the form of two cats and held back the first collapse of the universe.</translation>
    </message>
    <message>
        <source>ヴィラン「じゃあ、左の目は？」</source>
        <translation>Villan: “Then what about the left eye?”</translation>
    </message>
    <message>
        <source>ヴィラン「わたし、スターダンスが大好き！」</source>
        <translation>Villan: “I love Stardance!”</translation>
    </message>
    <message>
        <source>それでこそ、この教えを学ぶ者だ。</source>
        <translation>Spoken like a true student of this faith.</translation>
    </message>
    <message>
        <source>……だが、私はスターダンスを憎んでいる。</source>
        <translation>...And yet I hate Stardance.</translation>
    </message>
    <message>
        <source>ヴィラン「どうして？」</source>
        <translation>Villan: “Why?”</translation>
    </message>
    <message>
        <source>あの男は、私からすべてを奪っていったのだ。</source>
        <translation>That man took everything from me.</translation>
    </message>
    <message>
        <source>－第二章&#x3000;死の航行者達の集い－</source>
        <translation>— Chapter Two: The Gathering of the Voyagers of Death —</translation>
    </message>
    <message>
        <source>アマンディーヌ「こうして三人がそろうのは、何年ぶりかしらね」</source>
        <translation>Amandine: “How many years has it been since the three of us were together like this?”</translation>
    </message>
    <message>
        <source>「ヴィランとロマンシアはいないけれど……子どもとそのお守りじゃ、しかたないわね」</source>
        <translation>“Villan and Romancia aren&apos;t here... but a child and her nursemaid, what can one expect?”</translation>
    </message>
    <message>
        <source>ステファニアは母の眼帯を見上げて、その目はどうしたのと尋ねた。</source>
        <translation>Stefania looked up at her mother&apos;s eyepatch and asked what had happened to that eye.</translation>
    </message>
    <message>
        <source>アマンディーヌ「つまらない男にあげたのよ」</source>
        <translation>Amandine: “I gave it to a worthless man.”</translation>
    </message>
    <message>
        <source>ローズ「いい年をして、何を言っている」</source>
        <translation>Rose: “Act your age. What nonsense is this?”</translation>
    </message>
    <message>
        <source>アマンディーヌ「あら、妬いてるの？」</source>
        <translation>Amandine: “Oh my, are you jealous?”</translation>
    </message>
    <message>
        <source>ローズ「ステファニア、行くぞ。スターダンスが待っている」</source>
        <translation>Rose: “Stefania, we&apos;re going. Stardance is waiting.”</translation>
    </message>
    <message>
        <source>ステファニアは「はーい！」と、元気よく父に返事をした。</source>
        <translation>“Coming!” Stefania answered her father brightly.</translation>
    </message>
    <message>
        <source>アマンディーヌ「ちょっと！&#x3000;スターダンスのお墓参りに、私を置いていく気！？」</source>
        <translation>Amandine: “Wait! You mean to visit Stardance&apos;s grave and leave me behind?!”</translation>
    </message>
    <message>
        <source>－第三章 エボリ・フェリックス・ケルボーズの罪－</source>
        <translation>— Chapter Three: The Crime of Ebori Felix Kerboze —</translation>
    </message>
    <message>
        <source>麻酔医「あきらめることだ。さもなくば、あの男のように心を失うぞ」</source>
        <translation>Anaesthetist: “Give up. Or you will lose your heart, as that man did.”</translation>
    </message>
    <message>
        <source>エボリは「あの男とは……いったい誰のことだ」</source>
        <translation>Ebori asked, “That man... who do you mean?”</translation>
    </message>
    <message>
        <source>麻酔医「ある時代の人々の感覚を麻痺させ、痛みから逃がしてやった男だ」</source>
        <translation>Anaesthetist: “The man who numbed the senses of an age and let its people escape their pain.”</translation>
    </message>
    <message>
        <source>麻酔医「人は誰しも、何も感じずにいたいと願う」</source>
        <translation>Anaesthetist: “Everyone wishes to feel nothing.”</translation>
    </message>
    <message>
        <source>麻酔医「そのくせ見えないものを見たがり、見てしまえば、すべてを捨てたくなる」</source>
        <translation>Anaesthetist: “And yet they long to see what cannot be seen, and once they have seen it, they long to throw it all away.”</translation>
    </message>
    <message>
        <source>麻酔医「その男はガニュメートに心臓を奪われた」</source>
        <translation>Anaesthetist: “Ganymede took that man&apos;s heart.”</translation>
    </message>
    <message>
        <source>麻酔医「もう二度と、誰かを愛することはできない。それが、あの男の受けた罰だ」</source>
        <translation>Anaesthetist: “He can never love anyone again. That is his punishment.”</translation>
    </message>
    <message>
        <source>－第四章 スクブスの血－</source>
        <translation>— Chapter Four: The Blood of Succubus —</translation>
    </message>
    <message>
        <source>リュサンデール「ソルヴァネって、何ですか？&#x3000;村の大人たちが、よく口にしていた言葉です」</source>
        <translation>Lysandel: “What is a Sorvane? The grown-ups in my village often used that word.”</translation>
    </message>
    <message>
        <source>リュサンデール「でも、誰もその意味を教えてくれませんでした」</source>
        <translation>Lysandel: “But no one ever told me what it meant.”</translation>
    </message>
    <message>
        <source>閃光姫「知らないほうがいいこともあります」</source>
        <translation>Princess Senko: “Some things are better left unknown.”</translation>
    </message>
    <message>
        <source>リュサンデール「僕は、真実を知るために旅をしているんです」</source>
        <translation>Lysandel: “I&apos;m travelling to learn the truth.”</translation>
    </message>
    <message>
        <source>閃光姫「あなたの連れのスクブスは、悪魔ですね」</source>
        <translation>Princess Senko: “Your companion, Succubus, is a demon, is he not?”</translation>
    </message>
    <message>
        <source>リュサンデール「スクブスは、僕の友達です」</source>
        <translation>Lysandel: “Succubus is my friend.”</translation>
    </message>
    <message>
        <source>閃光姫「スクブスは、快楽を支配する一族の血を引いています」</source>
        <translation>Princess Senko: “Succubus carries the blood of a clan that rules over pleasure.”</translation>
    </message>
    <message>
        <source>リュサンデール「どんな血が流れていても、友達であることに変わりはありません」</source>
        <translation>Lysandel: “Whatever blood runs in him, he is still my friend.”</translation>
    </message>
    <message>
        <source>閃光姫「ソルヴァネとは、天空艦隊6テイが造り出した、生きた兵器なのです」</source>
        <translation>Princess Senko: “A Sorvane is a living weapon, made by the Sky Fleet 6-Tei.”</translation>
    </message>
    <message>
        <source>－第五章 真実を追い求める男－</source>
        <translation>— Chapter Five: The Man Who Pursues the Truth —</translation>
    </message>
    <message>
        <source>魔美「キューブに会えたら、あなたはどんな願いを叶えてもらうつもり？」</source>
        <translation>Mami: “If you get to meet Cube, what wish will you ask it to grant?”</translation>
    </message>
    <message>
        <source>リュサンデール「宇宙の真実を、聞かせてほしいんです」</source>
        <translation>Lysandel: “I want it to tell me the truth of the universe.”</translation>
    </message>
    <message>
        <source>魔美「ふうん。じゃあ、あなたたちは？」</source>
        <translation>Mami: “Hmm. And what about you two?”</translation>
    </message>
    <message>
        <source>魔美の目が、犬丸に向けられた。</source>
        <translation>Mami&apos;s eyes turned to Inumaru.</translation>
    </message>
    <message>
        <source>犬丸は恥ずかしそうに、僕の背中へ隠れた。</source>
        <translation>Inumaru shyly hid behind my back.</translation>
    </message>
    <message>
        <source>犬丸は、半分が犬で半分が人間の女の子だ。</source>
        <translation>Inumaru is a girl who is half dog and half human.</translation>
    </message>
    <message>
        <source>村でつらい目にばかりあってきた犬丸は、連れていってと泣いて僕にすがったのだった。</source>
        <translation>Inumaru, who had known nothing but hardship in the village, had clung to me in tears, begging me to take her along.</translation>
    </message>
    <message>
        <source>リュサンデール「犬丸は、もう言葉を話せません」</source>
        <translation>Lysandel: “Inumaru can&apos;t speak any more.”</translation>
    </message>
    <message>
        <source>魔美「そう……。じゃあ、次はあなた」</source>
        <translation>Mami: “I see... Then you&apos;re next.”</translation>
    </message>
    <message>
        <source>魔美は、腕を組んで黙るイクブスに向き直った。</source>
        <translation>Mami turned to Incubus, who stood silent with his arms folded.</translation>
    </message>
    <message>
        <source>魔美「あなた、キューブに挑むつもりなのね」</source>
        <translation>Mami: “You mean to challenge Cube, don&apos;t you?”</translation>
    </message>
    <message>
        <source>リュサンデール「えっ！？」</source>
        <translation>Lysandel: “What?!”</translation>
    </message>
    <message>
        <source>リュサンデール「すごいな……」</source>
        <translation>Lysandel: “That&apos;s amazing...”</translation>
    </message>
    <message>
        <source>魔美「力は、自分の手でつかみ取ってこそ価値があるの」</source>
        <translation>Mami: “Strength is only worth something when you seize it with your own hands.”</translation>
    </message>
    <message>
        <source>－第六章 スターダンスの復活－</source>
        <translation>— Chapter Six: The Resurrection of Stardance —</translation>
    </message>
    <message>
        <source>ローズ「ロマンシア、どこへ行く」</source>
        <translation>Rose: “Romancia, where are you going?”</translation>
    </message>
    <message>
        <source>ロマンシア「墓参りだ」</source>
        <translation>Romancia: “To visit a grave.”</translation>
    </message>
    <message>
        <source>ロマンシア「……よかろう」</source>
        <translation>Romancia: “...Very well.”</translation>
    </message>
    <message>
        <source>ロマンシア「ヴィランに、もうそれほどの力があるはずがない」</source>
        <translation>Romancia: “Villan cannot have such power yet.”</translation>
    </message>
    <message>
        <source>－最終章 ヴィラン－</source>
        <translation>— Final Chapter: Villan —</translation>
    </message>
    <message>
        <source>ロマンシア「英雄には、ここで死んでもらう」</source>
        <translation>Romancia: “The hero dies here.”</translation>
    </message>
    <message>
        <source>ヴィラン「先生、お願い、やめて！」</source>
        <translation>Villan: “Teacher, please, stop!”</translation>
    </message>
    <message>
        <source>ロマンシア「これは、私がやらねばならぬことだ」</source>
        <translation>Romancia: “This is something I must do.”</translation>
    </message>
    <message>
        <source>ヴィラン「どうして……！」</source>
        <translation>Villan: “Why...!”</translation>
    </message>
    <message>
        <source>ロマンシア「そして望みもしないまま、万古のもとへ送られた」</source>
        <translation>Romancia: “And then, against his will, he was sent to Banko.”</translation>
    </message>
    <message>
        <source>ヴィラン「先生……！」</source>
        <translation>Villan: “Teacher...!”</translation>
    </message>
    <message>
        <source>ロマンシア「すまない。私はひどい教師だったな」</source>
        <translation>Romancia: “Forgive me. I was a poor teacher, was I not?”</translation>
    </message>
    <message>
        <source>クリア！！！！</source>
        <translation>CLEAR!!!!</translation>
    </message>
    <message>
        <source>－エピローグ 再会－</source>
        <translation>— Epilogue: Reunion —</translation>
    </message>
    <message>
        <source>エリニュス「よかった、目が覚めたのね」</source>
        <translation>Erinys: “Thank goodness, you&apos;re awake.”</translation>
    </message>
    <message>
        <source>リュサンデール「あ、あの……」</source>
        <translation>Lysandel: “Um, I...”</translation>
    </message>
    <message>
        <source>エリニュス「私をあまり長く見つめないで。私は、殺意の精霊だから」</source>
        <translation>Erinys: “Don&apos;t look at me too long. I am the spirit of murderous intent.”</translation>
    </message>
    <message>
        <source>リュサンデール「どうして、僕はここに？」</source>
        <translation>Lysandel: “Why am I here?”</translation>
    </message>
    <message>
        <source>エリニュス「ヴィランが、あなたをこの精霊の都まで連れてきたのよ」</source>
        <translation>Erinys: “Villan brought you here, to the City of Spirits.”</translation>
    </message>
    <message>
        <source>ヴィランが戻るのを待つあいだ、エリニュスは自分の生い立ちを話してくれた。</source>
        <translation>While we waited for Villan to return, Erinys told me the story of her birth.</translation>
    </message>
    <message>
        <source>エリニュスには、母親がいなかった。</source>
        <translation>Erinys had no mother.</translation>
    </message>
    <message>
        <source>父は無法者で、いつも追っ手から逃げていた。</source>
        <translation>Her father was an outlaw, forever running from those who hunted him.</translation>
    </message>
    <message>
        <source>敵に体を切り刻まれたその父の血から、彼女は生まれたのだ。</source>
        <translation>When his enemies cut him to pieces, she was born from his blood.</translation>
    </message>
    <message>
        <source>ヴィラン「リュサンデール！&#x3000;やっと目を覚ましたのね」</source>
        <translation>Villan: “Lysandel! You&apos;re finally awake!”</translation>
    </message>
    <message>
        <source>ヴィランは、犬丸とイクブスの亡骸を抱えていた。</source>
        <translation>Villan was carrying the bodies of Inumaru and Incubus.</translation>
    </message>
    <message>
        <source>僕が助かったのは、たぶん僕がソルヴァネだからなのだろう。</source>
        <translation>I suppose I survived because I am a Sorvane.</translation>
    </message>
    <message>
        <source>夢の中で手に入れた大羊の薬で、イクブスは息を吹き返した。</source>
        <translation>With the Great Ram&apos;s Medicine I had found in my dream, Incubus breathed again.</translation>
    </message>
    <message>
        <source>犬丸の傷は深く、薬だけでは治せなかった。</source>
        <translation>Inumaru&apos;s wounds were too deep for the medicine alone to heal.</translation>
    </message>
    <message>
        <source>その欠けたところを、夢の粘土が埋めてくれた。</source>
        <translation>The clay from my dream filled in what was missing.</translation>
    </message>
    <message>
        <source>夢のものが形を保っていられるのは、ヴィランの力のおかげでもあった。</source>
        <translation>It was also thanks to Villan&apos;s power that the dream things kept their shape.</translation>
    </message>
    <message>
        <source>ふと、エリニュスの顔がけわしくなった。</source>
        <translation>Suddenly, Erinys&apos;s face grew stern.</translation>
    </message>
    <message>
        <source>エリニュス「あなたの目に、復讐の闇が入りこんでいる」</source>
        <translation>Erinys: “The darkness of vengeance has crept into your eyes.”</translation>
    </message>
    <message>
        <source>その瞬間、ヴィランが僕の頬を思いきりはたいた。</source>
        <translation>At that moment, Villan slapped my cheek as hard as she could.</translation>
    </message>
    <message>
        <source>リュサンデール「犬丸、落ち着いて。ヴィランは敵じゃない」</source>
        <translation>Lysandel: “Inumaru, calm down. Villan isn&apos;t an enemy.”</translation>
    </message>
    <message>
        <source>ヴィラン「犬丸のおかげで、あなたの目から闇が消えたわ」</source>
        <translation>Villan: “Thanks to Inumaru, the darkness has left your eyes.”</translation>
    </message>
    <message>
        <source>リュサンデール「……どういうこと？」</source>
        <translation>Lysandel: “...What do you mean?”</translation>
    </message>
    <message>
        <source>エリニュス「あなたが我を忘れそうになったとき、犬丸が静けさを思い出させてくれる」</source>
        <translation>Erinys: “When you are about to lose yourself, Inumaru will remind you of calm.”</translation>
    </message>
    <message>
        <source>エリニュス「イクブスは、あなたに思いやりと安らぎをくれるでしょう」</source>
        <translation>Erinys: “Incubus will give you compassion and peace.”</translation>
    </message>
    <message>
        <source>エリニュス「旅の中で、二人を大切にしなさい」</source>
        <translation>Erinys: “On your journey, cherish them both.”</translation>
    </message>
    <message>
        <source>僕はみんなに礼を言い、エリニュスに向かって深くうなずいた。</source>
        <translation>I thanked them all and gave Erinys a deep nod.</translation>
    </message>
    <message>
        <source>&#x3000;お&#x3000;し&#x3000;ま&#x3000;い&#x3000;</source>
        <translation>— The End —</translation>
    </message>
    <message>
        <source>僕の名はリュサンデール。犬丸とスクブスを連れて、生まれ育った村を旅立った。</source>
        <translation>My name is Lysandel. With Inumaru and Succubus, I set out from the village where I was born and raised.</translation>
    </message>
    <message>
        <source>村の大人たちは、誰ひとりこの旅を許してくれなかった。</source>
        <translation>Not one of the grown-ups in the village would allow this journey.</translation>
    </message>
    <message>
        <source>それでも僕たちは、外の世界をこの目で見て、真実を知りたかった。</source>
        <translation>Even so, we wanted to see the world outside with our own eyes and learn the truth.</translation>
    </message>
    <message>
        <source>村は果てしない砂漠の真ん中にあり、砂漠では監視ロボットが昼も夜も巡回している。</source>
        <translation>The village lies in the middle of an endless desert, where surveillance robots patrol day and night.</translation>
    </message>
    <message>
        <source>見つかれば、登録もなく村を出た罪で牢獄送りになる。</source>
        <translation>Anyone they find is sent to prison for leaving the village unregistered.</translation>
    </message>
    <message>
        <source>『砂』を手に入れた！</source>
        <translation>Obtained “Sand”!</translation>
    </message>
    <message>
        <source>砂漠を越えた僕たちは、古い霊廟にたどり着いた。</source>
        <translation>Across the desert, we came to an old mausoleum.</translation>
    </message>
    <message>
        <source>そこでは一人の僧侶が、少女に経典を教えていた。</source>
        <translation>There a monk was teaching the scripture to a girl.</translation>
    </message>
    <message>
        <source>翌朝、僕たちは霊廟をあとにした。</source>
        <translation>The next morning, we left the mausoleum.</translation>
    </message>
    <message>
        <source>別れ際、僧侶のロマンシアに、なぜあの少女に教えを説くのかと尋ねてみた。</source>
        <translation>As we parted, I asked the monk, Romancia, why he taught that girl.</translation>
    </message>
    <message>
        <source>ヴィランはいずれ光の山の聖天使になる子だ、と彼は答えた。</source>
        <translation>“Villan is a child who will one day become a holy angel of the Mountain of Light,” he answered.</translation>
    </message>
    <message>
        <source>こうして光の山が、僕たちの目指す場所になった。</source>
        <translation>And so the Mountain of Light became the place we were bound for.</translation>
    </message>
    <message>
        <source>光の山には天使が住み、いにしえの偉大な戦士たちが眠る墓所もあるという。</source>
        <translation>They say angels live on the Mountain of Light, and that the great warriors of old lie buried there.</translation>
    </message>
    <message>
        <source>お金 50円を発見した！</source>
        <translation>Found money: 50 yen!</translation>
    </message>
    <message>
        <source>監視ロボットが現れた！！</source>
        <translation>A surveillance robot appeared!!</translation>
    </message>
    <message>
        <source>たたかう</source>
        <translation>Fight</translation>
    </message>
    <message>
        <source>監視ロボットがネットを放った！！</source>
        <translation>The surveillance robot fired a net!!</translation>
    </message>
    <message>
        <source>回避</source>
        <translation>Dodge</translation>
    </message>
    <message>
        <source>犬丸が監視ロボットに囚われた！！</source>
        <translation>Inumaru was caught by the surveillance robot!!</translation>
    </message>
    <message>
        <source>スクブスが監視ロボットに囚われた！！</source>
        <translation>Succubus was caught by the surveillance robot!!</translation>
    </message>
    <message>
        <source>リュサンデールは逃げ出した....</source>
        <translation>Lysandel ran away....</translation>
    </message>
    <message>
        <source>僕は二人を助けることもできず、ひとりで逃げ出してしまった。</source>
        <translation>Unable to save the two of them, I ran away alone.</translation>
    </message>
    <message>
        <source>犬丸とスクブスのいない道を歩き続け、僕は光の山にたどり着いた。</source>
        <translation>I walked on without Inumaru and Succubus until I reached the Mountain of Light.</translation>
    </message>
    <message>
        <source>彼女は毎年、スターダンスの墓の前で蘇生の術を唱えている。</source>
        <translation>Every year, before Stardance&apos;s grave, she chants the words of the art of revival.</translation>
    </message>
    <message>
        <source>その術は、かつて一度、スターダンスをよみがえらせたことがある。</source>
        <translation>That art once brought Stardance back to life.</translation>
    </message>
    <message>
        <source>聖天使であっても、たやすく成し遂げられる術ではない。</source>
        <translation>Even for a holy angel, it is no easy art to accomplish.</translation>
    </message>
    <message>
        <source>僕は、犬丸とスクブスを置き去りにした自分が恥ずかしくなった。</source>
        <translation>I grew ashamed of myself for abandoning Inumaru and Succubus.</translation>
    </message>
    <message>
        <source>二人のところへ戻ろう。僕はそう心に決めた。</source>
        <translation>I would go back to them. My mind was made up.</translation>
    </message>
    <message>
        <source>『光の剣』を手に入れた！</source>
        <translation>Obtained the “Sword of Light”!</translation>
    </message>
    <message>
        <source>光の剣が敵に 1059ダメージを与えた!!</source>
        <translation>The Sword of Light dealt the enemy 1059 damage!!</translation>
    </message>
    <message>
        <source>光の剣が敵に 1422ダメージを与えた!!</source>
        <translation>The Sword of Light dealt the enemy 1422 damage!!</translation>
    </message>
    <message>
        <source>監視ロボットは弱っている！！</source>
        <translation>The surveillance robot is weakening!!</translation>
    </message>
    <message>
        <source>監視ロボットを倒した！！！</source>
        <translation>Defeated the surveillance robot!!!</translation>
    </message>
    <message>
        <source>経験値 320を入手した！！</source>
        <translation>Gained 320 experience points!!</translation>
    </message>
    <message>
        <source>『古代チップ』を入手した！！</source>
        <translation>Obtained an “Ancient Chip”!!</translation>
    </message>
    <message>
        <source>リュサンデールは、ガニュメート牢獄に到着した</source>
        <translation>Lysandel arrived at Ganymede Prison</translation>
    </message>
    <message>
        <source>麻酔医のミカエルが、犬丸とスクブスの囚われている牢屋まで僕を案内してくれた。</source>
        <translation>Michael, the anaesthetist, led me to the cell where Inumaru and Succubus were held.</translation>
    </message>
    <message>
        <source>なぜ助けてくれるのかと聞くと、彼は「私は何も感じない。だから君がうらやましい」と答えた。</source>
        <translation>When I asked why he was helping me, he answered, “I feel nothing. That is why I envy you.”</translation>
    </message>
    <message>
        <source>牢屋のカギをこじあけろ！！</source>
        <translation>Pry open the lock of the cell!!</translation>
    </message>
    <message>
        <source>こじあける</source>
        <translation>Pry open</translation>
    </message>
    <message>
        <source>カギが開いた！！</source>
        <translation>The lock is open!!</translation>
    </message>
    <message>
        <source>たすける</source>
        <translation>Rescue</translation>
    </message>
    <message>
        <source>リュサンデールは、見事、犬丸とスクブスを救出した！！</source>
        <translation>Lysandel rescued Inumaru and Succubus in fine style!!</translation>
    </message>
    <message>
        <source>旅人のランクが 1上昇した！</source>
        <translation>Traveller rank rose by 1!</translation>
    </message>
    <message>
        <source>その傷跡は、今も僕たちの体に残っている。スクブスという名さえ、研究者たちが勝手につけた呼び名だった。本当の名は、イクブスという。</source>
        <translation>The scars of that time remain on our bodies even now. Even the name Succubus was one the researchers had given him. His true name is Incubus.</translation>
    </message>
    <message>
        <source>本当の名を取り戻したイクブスと犬丸を連れて、僕は首都キューブポリスを目指した。</source>
        <translation>With Inumaru and Incubus, his true name now restored, I set out for the capital, Cubepolis.</translation>
    </message>
    <message>
        <source>キューブポリスは、この銀河でいちばん大きな都市だ。</source>
        <translation>Cubepolis is the largest city in this galaxy.</translation>
    </message>
    <message>
        <source>都の中心の塔は、木星の衛星から地球の中心核までを貫いている。<byte value="xd"/>塔の中では、およそ三百兆人が暮らしている。</source>
        <translation>The tower at its heart runs from a moon of Jupiter to the core of the Earth.<byte value="xd"/>Some three hundred trillion people live inside it.</translation>
    </message>
    <message>
        <source>閃光姫は、キューブに会ってみるよう僕たちに勧めてくれた。</source>
        <translation>Princess Senko advised us to go and meet Cube.</translation>
    </message>
    <message>
        <source>キューブに会うことこそ、宇宙の真実を知るいちばんの近道だからだ。</source>
        <translation>For meeting Cube is the shortest road to the truth of the universe.</translation>
    </message>
    <message>
        <source>『壊れた機材』を発見した！</source>
        <translation>Found “Broken Equipment”!</translation>
    </message>
    <message>
        <source>流砂海賊が現れた！</source>
        <translation>Quicksand pirates appeared!</translation>
    </message>
    <message>
        <source>流砂海賊に 2391ダメージ与えた!!</source>
        <translation>Dealt the quicksand pirates 2391 damage!!</translation>
    </message>
    <message>
        <source>流砂海賊を倒した！</source>
        <translation>Defeated the quicksand pirates!</translation>
    </message>
    <message>
        <source>経験値 721を入手した!!</source>
        <translation>Gained 721 experience points!!</translation>
    </message>
    <message>
        <source>『違法シナユニ』を手に入れた！</source>
        <translation>Obtained an “Illegal Shinayuni”!</translation>
    </message>
    <message>
        <source>キューブポリスに到着した！</source>
        <translation>Arrived at Cubepolis!</translation>
    </message>
    <message>
        <source>魔美は別れ際、僕たちの旅の無事を祈ってくれた。</source>
        <translation>As we parted, Mami wished us a safe journey.</translation>
    </message>
    <message>
        <source>真実は人から聞かされるものではなく、自分の手でつかみ取るものだ。</source>
        <translation>The truth is not something others tell you; it is something you seize with your own hands.</translation>
    </message>
    <message>
        <source>僕たちはキューブに会うのをやめ、来た道を引き返した。</source>
        <translation>We gave up on meeting Cube and turned back the way we had come.</translation>
    </message>
    <message>
        <source>『明滅する部品』を発見した！</source>
        <translation>Found a “Flickering Part”!</translation>
    </message>
    <message>
        <source>煩悩という悪魔が現れた！</source>
        <translation>A demon called Worldly Desire appeared!</translation>
    </message>
    <message>
        <source>煩悩という悪魔はイクブスに攻撃した!</source>
        <translation>The demon Worldly Desire attacked Incubus!</translation>
    </message>
    <message>
        <source>イクブスは 240ダメージ食らった!!</source>
        <translation>Incubus took 240 damage!!</translation>
    </message>
    <message>
        <source>煩悩という悪魔に犬丸が攻撃!!</source>
        <translation>Inumaru attacked the demon Worldly Desire!!</translation>
    </message>
    <message>
        <source>煩悩という悪魔に 510ダメージ与えた!!</source>
        <translation>Dealt the demon Worldly Desire 510 damage!!</translation>
    </message>
    <message>
        <source>煩悩という悪魔を倒した！</source>
        <translation>Defeated the demon Worldly Desire!</translation>
    </message>
    <message>
        <source>経験値 690を入手した！</source>
        <translation>Gained 690 experience points!</translation>
    </message>
    <message>
        <source>＜レベルアップ！！＞</source>
        <translation>&lt;LEVEL UP!!&gt;</translation>
    </message>
    <message>
        <source>悪魔のささやきは、イクブスの心の奥に残っていた。</source>
        <translation>The demon&apos;s whisper lingered deep in Incubus&apos;s heart.</translation>
    </message>
    <message>
        <source>その夜、イクブスは眠っている僕に襲いかかってきた。</source>
        <translation>That night, Incubus attacked me in my sleep.</translation>
    </message>
    <message>
        <source>僕はイクブスが落ち着くまで、その体をずっと抱きしめていた。</source>
        <translation>I held Incubus tight until he calmed down.</translation>
    </message>
    <message>
        <source>イクブスは泣きながら、これからも一緒に旅をさせてほしいと言った。</source>
        <translation>Weeping, Incubus asked to go on travelling with me.</translation>
    </message>
    <message>
        <source>もちろんだ、どこまでも一緒に行こう。僕はそう約束した。</source>
        <translation>“Of course. We&apos;ll go on together, wherever it leads.” I gave him my promise.</translation>
    </message>
    <message>
        <source>僕はまだ知らなかった。この砂漠で、犬丸とイクブスがロマンシアに殺されることを。</source>
        <translation>I did not know yet that in this desert, Inumaru and Incubus would be killed by Romancia.</translation>
    </message>
    <message>
        <source>二人が最後まで、身を盾にして僕をかばうことも。</source>
        <translation>Nor that, to the very end, they would shield me with their own bodies.</translation>
    </message>
    <message>
        <source>ロマンシアが現れた！</source>
        <translation>Romancia appeared!</translation>
    </message>
    <message>
        <source>ロマンシアの奥義が発動した！</source>
        <translation>Romancia unleashed his secret art!</translation>
    </message>
    <message>
        <source>リュサンデールは 9999ダメージを食らった････！</source>
        <translation>Lysandel took 9999 damage....!</translation>
    </message>
    <message>
        <source>ロマンシアに倒されてしまった････！</source>
        <translation>Struck down by Romancia....!</translation>
    </message>
    <message>
        <source>僕の心は、まだ深い闇の中にあった。</source>
        <translation>My mind was still deep in darkness.</translation>
    </message>
    <message>
        <source>リュサンデールは夢の中で『粘土』を手に入れた！</source>
        <translation>In a dream, Lysandel obtained “Clay”!</translation>
    </message>
    <message>
        <source>リュサンデールは夢の中で『大羊の薬』を手に入れた！</source>
        <translation>In a dream, Lysandel obtained the “Great Ram&apos;s Medicine”!</translation>
    </message>
    <message>
        <source>リュサンデールは夢から覚めた!!</source>
        <translation>Lysandel woke from the dream!!</translation>
    </message>
    <message>
        <source>－第一章&#x3000;ロマンシアは生きていた－</source>
        <translation>— Chapter One: Romancia Was Alive —</translation>
    </message>
    <message>
        <source>では、この世界がどのようにして生まれたのか。今日はそこから話を始めよう。</source>
        <translation>Now then: how did this world come to be? Today we shall begin there.</translation>
    </message>
    <message>
        <source>七ノ地教の七つの地とは、七つの宇宙のことだ。</source>
        <translation>The seven lands of the Seven Lands faith are seven universes.</translation>
    </message>
    <message>
        <source>教えの印に描かれた三つの目は、宇宙を背負う三体の獣を表している。</source>
        <translation>The three eyes drawn on the faith&apos;s sign stand for the three beasts that bear the universe.</translation>
    </message>
    <message>
        <source>七つの宇宙を産み落としたのは万古だ。星々は、その万古から育っていった。</source>
        <translation>It was Banko who gave birth to the seven universes, and the stars grew out of it.</translation>
    </message>
    <message>
        <source>ペルセポネが人間の姿を思い描き、キューブがその思いに形を与えたのだ。</source>
        <translation>Persephone imagined the shape of humankind, and Cube gave her thought a form.</translation>
    </message>
    <message>
        <source>ヴィラン「この宇宙がまだひとつだったころ、最初に生まれた知恵ある命でしょう」</source>
        <translation>Villan: “The first thinking life, born when this universe was still one.”</translation>
    </message>
    <message>
        <source>右の目は、天獣キメラの目だ。ともに描かれるのは、キューブだ。</source>
        <translation>The right eye is the eye of the heavenly beast Chimera. Drawn beside it is Cube.</translation>
    </message>
    <message>
        <source>キメラは命が尽きるたびに生まれ変わる。だから、決して滅びることがない。</source>
        <translation>Each time Chimera&apos;s life runs out, it is born again. That is why it can never be lost.</translation>
    </message>
    <message>
        <source>左の目は、獣ペルセポネの目だ。ともに描かれるのは、世に平和をもたらした人間、スターダンス。</source>
        <translation>The left eye is the eye of the beast Persephone. Drawn beside it is Stardance, the man who brought peace to the world.</translation>
    </message>
    <message>
        <source>エボリ「違法シナユニを売っただけで懲役百八十億年だと……耐えられるわけがない」</source>
        <translation>Ebori: “Eighteen billion years, just for selling illegal Shinayuni... No one could bear that.”</translation>
    </message>
    <message>
        <source>閃光姫「光の山へ、三人そろって戻られたのですね。あなたは、ソルヴァネなのですか？」</source>
        <translation>Princess Senko: “So you have come back to the Mountain of Light, all three of you. Are you a Sorvane?”</translation>
    </message>
    <message>
        <source>閃光姫「……わかりました。光の剣が選んだ方なら、あなたが何者か、お話ししましょう」</source>
        <translation>Princess Senko: “...I see. Since the Sword of Light has chosen you, I shall tell you what you are.”</translation>
    </message>
    <message>
        <source>イクブスは同じ種族の生き残りを探しているが、それを誰かに頼む気はない。</source>
        <translation>Incubus is searching for survivors of his own kind, but he will not ask anyone else to find them.</translation>
    </message>
    <message>
        <source>魔美「この人は、キューブに願う気なんてないわ。自分の右腕がどこまで通じるか、試したいのよ」</source>
        <translation>Mami: “He has no wish to ask of Cube. He wants to test how far his right arm will take him.”</translation>
    </message>
    <message>
        <source>魔美「願いを叶えてもらうだけなら、誰にだってできるわ。私がそうだったもの」</source>
        <translation>Mami: “Anyone can have a wish granted. I know, because I did.”</translation>
    </message>
    <message>
        <source>リュサンデール「僕も、真実は自分の手でつかみたい。イクブスに会えて、よかった」</source>
        <translation>Lysandel: “I want to grasp the truth with my own hands, too. I&apos;m glad I met Incubus.”</translation>
    </message>
    <message>
        <source>ローズ「ならば、その剣は置いていけ。墓前に刃は要らん」</source>
        <translation>Rose: “Then leave that sword behind. A grave has no need of a blade.”</translation>
    </message>
    <message>
        <source>ローズ「新たな聖天使が現れた。スターダンスの復活は、その力で早まっている」</source>
        <translation>Rose: “A new holy angel has appeared, whose power is hastening Stardance&apos;s revival.”</translation>
    </message>
    <message>
        <source>ローズ「ヴィランではない。ソルヴァネだ。名は、リュサンデールという」</source>
        <translation>Rose: “Not Villan. A Sorvane. His name is Lysandel.”</translation>
    </message>
    <message>
        <source>ロマンシア「……霊廟に来た、あの少年か」</source>
        <translation>Romancia: “...The boy who came to the mausoleum.”</translation>
    </message>
    <message>
        <source>ロマンシア「スターダンスは、宇宙の再生よりも、ステファニアを選んだ。私のすべてと引きかえに」</source>
        <translation>Romancia: “Stardance chose Stefania over the rebirth of the universe, and the price was everything I had.”</translation>
    </message>
    <message>
        <source>ロマンシア「人には、自分のためだけに生きたいと願うときがある。あの男も、今の私もだ」</source>
        <translation>Romancia: “There are times when a man wishes to live for himself alone. That man did. So do I, now.”</translation>
    </message>
    <message>
        <source>ロマンシアの奥義の光に呑まれ、僕は殺された――はずだった。</source>
        <translation>Swallowed by the light of Romancia&apos;s secret art, I was killed—or should have been.</translation>
    </message>
    <message>
        <source>そして殺戮と復讐の神々が、その憎しみを糧に、彼女を殺意の精霊に変えた。</source>
        <translation>Then the gods of slaughter and vengeance, feeding on his hatred, made her the spirit of murderous intent.</translation>
    </message>
    <message>
        <source>息のある僕を先にここへ運び、それから砂漠へ二人を迎えに戻ったのだという。</source>
        <translation>She had carried me here first, still breathing, and then gone back into the desert for the other two.</translation>
    </message>
    <message>
        <source>ここは、あの塔の奥――キューブの内側だ。だから夢の中のものも、ここでは本物になる。</source>
        <translation>This place lies deep within that tower: inside Cube. That is why things from dreams become real here.</translation>
    </message>
    <message>
        <source>目覚めたばかりの犬丸が牙をむき、ヴィランの腕に噛みついた。</source>
        <translation>Inumaru, only just awake, bared her fangs and bit Villan&apos;s arm.</translation>
    </message>
    <message>
        <source>僕たちはあわてて引き離したが、ヴィランの腕には深い噛み傷が残った。</source>
        <translation>We hurried to pull her away, but the bite left a deep wound in Villan&apos;s arm.</translation>
    </message>
    <message>
        <source>犬丸がうなり声をおさめると、僕の胸を焼いていた熱も、すっと引いていった。</source>
        <translation>As Inumaru&apos;s growl died down, the heat that had been burning in my chest ebbed as well.</translation>
    </message>
    <message>
        <source>ヴィランは噛まれた腕をさすりながら、やさしい目で犬丸を見つめた。</source>
        <translation>Rubbing her bitten arm, Villan looked at Inumaru with gentle eyes.</translation>
    </message>
    <message>
        <source>アマンディーヌは、片目は男にあげたと人に話しているそうだ。けれどそれは作り話だと、光の山の巫女が教えてくれた。</source>
        <translation>They say Amandine tells people she gave one of her eyes to a man. But the shrine maiden of the Mountain of Light told me that was only a tale.</translation>
    </message>
    <message>
        <source>けれど術を成し遂げた者は、引きかえに両目の光を失う。アマンディーヌの片目も、唱えるたびに光を吸われ、とうとう見えなくなったのだ。</source>
        <translation>But whoever accomplishes the art loses the light of both eyes in exchange. Each chant drew light from one of Amandine&apos;s eyes, until at last it saw no more.</translation>
    </message>
    <message>
        <source>アマンディーヌが術を成し遂げるには、あと五百年ほどかかるらしい。そのとき、もう片方の目の光も尽きるのだろう。</source>
        <translation>It seems Amandine needs about five hundred more years to complete the art. By then, the light of her other eye will be spent as well.</translation>
    </message>
    <message>
        <source>光の山の巫女、閃光姫が、僕たちに真実を語ってくれた。光の剣は、誰かのために引き返す者を選ぶ。剣に選ばれた者は、聖天使になるのだという。</source>
        <translation>Princess Senko, the shrine maiden of the Mountain of Light, told us the truth. The Sword of Light chooses one who turns back for someone else&apos;s sake, and whoever it chooses becomes a holy angel.</translation>
    </message>
    <message>
        <source>僕たちの村はかつて天空艦隊6テイの基地で、さまざまな種族が実験に使われていたのだ。</source>
        <translation>Our village was once a base of the Sky Fleet 6-Tei, where many races were used in experiments.</translation>
    </message>
    <message>
        <source>やがてペルセポネは地球に降り立ち、その地でキューブと出会った。</source>
        <translation>In time Persephone came down to Earth, and in that land she met Cube.</translation>
    </message>
    <message>
        <source>満天の星の中心で白い光が輝き、そのまわりを七つの色とりどりの星がめぐっている。丘の上で、杖を持つ頭巾の人影と子どもの人影が、静かにそれを見上げている。</source>
        <translation>A white light shines at the heart of a sky full of stars, circled by seven stars of many colours. On a hill, a hooded figure with a staff and a child quietly look up at it.</translation>
    </message>
    <message>
        <source>星の散る紫の空を背に金色の円と三角が浮かんで三つの頂に目が開き、右の目のそばに青い立方体のキューブ、左の目のそばに両腕を高く掲げた人の姿のスターダンスが描かれている。厳かで神秘的な印。</source>
        <translation>A golden circle and triangle float against a violet, star-strewn sky, an eye open at each corner, with Cube drawn as a blue cube by the right eye and Stardance as a human figure with both arms raised high by the left. A solemn, mysterious sign.</translation>
    </message>
    <message>
        <source>星の残る明け方の空の下、砂丘の稜線を、角と尾のある背の高い者、荷と杖の少年、垂れた犬の耳と尾の小さな少女の三人がそれぞれ長い影を引いて歩き、遠い空に監視ロボットの赤い目が光る。静けさに緊張が漂う。</source>
        <translation>Under a dawn sky where the last stars linger, three travellers walk the crest of a dune, each with a long shadow: a tall one with horns and a tail, a boy with a pack and staff, and a small girl with a dog's drooping ears and tail; far off in the sky a surveillance robot's red eye glows. Stillness, with tension in it.</translation>
    </message>
    <message>
        <source>紫に暮れる空に光の山がそびえて頂の社から光が放たれ、ふもとの剣と石の墓標のあいだで、旅人がひとり、こちらに背を向けて山に向かって立っている。荘厳で神聖な眺め。</source>
        <translation>The Mountain of Light rises into a purple evening sky, light streaming from the shrine at its summit; among the sword and stone grave markers at its foot a lone traveller stands with his back to us, facing the mountain. A majestic, sacred view.</translation>
    </message>
    <message>
        <source>縞模様の巨大な惑星が浮かぶ夜空の下、ひび割れた灰色の氷原に、両端に見張り塔の立つ塀を前にして、黒いガニュメート牢獄がそびえている。冷たく重苦しい眺め。</source>
        <translation>Under a night sky where a huge striped planet hangs, the black Ganymede Prison towers over cracked grey ice behind a wall with a watchtower at each end. A cold, oppressive sight.</translation>
    </message>
    <message>
        <source>煉瓦の壁の牢の中で、頭を剃ったやつれた囚人エボリが鉄の首輪をつけ、顔の両脇の鉄格子を両手で握りしめて、眉を苦しげに寄せ上げている。絶望に沈んだ雰囲気。</source>
        <translation>In a brick-walled cell, Ebori, a haggard prisoner with a shaved head and an iron collar, grips the bars on either side of his face with both hands, his brows drawn up in anguish. Sunk in despair.</translation>
    </message>
    <message>
        <source>冷たい青緑のタイル壁を背に、灰色の髪をきつくなでつけ、マスクをつけた白衣の麻酔医ミカエルが重いまぶたで立ち、胸には心臓を奪われた跡の黒くいびつな穴が開いて、縁だけがかすかに光っている。冷ややかで謎めいた雰囲気。</source>
        <translation>Against a cold blue-green tiled wall stands the anaesthetist Michael, grey hair drawn back tight, masked, in a white coat, his eyes heavy-lidded; in his chest gapes a dark, ragged hollow where his heart was taken, only its rim faintly glowing. Cold and enigmatic.</translation>
    </message>
    <message>
        <source>石の壁の暗い牢屋に高い窓から一筋の光が差し込み、藁の床に垂れた犬の耳の犬丸と曲がった角のスクブスが膝を抱えてうずくまり、蝶番のある格子の扉には重い南京錠がかかっている。孤独で冷たい空気。</source>
        <translation>A single shaft of light falls from a high window into a dark stone cell, where Inumaru, with a dog's drooping ears, and Succubus, with curved horns, huddle on the straw hugging their knees, behind a hinged barred door shut with a heavy padlock. Lonely and cold.</translation>
    </message>
    <message>
        <source>光の山の頂、社の赤い鳥居の下に、金の髪飾りをつけた黒く長い髪の閃光姫が、白い巫女の衣の袖に手を重ねて、目を伏せぎみに静かにたたずんでいる。厳かで憂いを帯びた雰囲気。</source>
        <translation>On the summit of the Mountain of Light, under the shrine's red gate, Princess Senko, long black hair with a gold ornament, stands quietly in a shrine maiden's white robe, her hands folded in her sleeves, her eyes half lowered. Solemn, with a touch of sorrow.</translation>
    </message>
    <message>
        <source>月から伸びる銀色の細い塔がキューブポリスの街の灯を抜け、その下で赤く燃える大地の層を貫いて光る中心まで届き、空には縞模様の惑星が浮かんでいる。壮大で不穏な眺め。</source>
        <translation>A slender silver tower reaches down from the moon through the lights of Cubepolis and on through the red-hot layers of the earth beneath it to the glowing core, while a striped planet hangs in the sky. A vast, uneasy view.</translation>
    </message>
    <message>
        <source>夜のキューブポリスと光の輪をまとう銀の塔を背に、紫の短い髪の魔美が、襟を大きく折り返した暗い上着で首をかしげて見抜くようにほほえみ、上げた手の上に光る小さな立方体が浮かんでいる。静かで神秘的な雰囲気。</source>
        <translation>Against night-time Cubepolis and its silver tower ringed with light, Mami, violet hair cut short, in a dark coat with wide lapels, tilts her head with a knowing half-smile, a small glowing cube floating above her raised hand. Quiet and mysterious.</translation>
    </message>
    <message>
        <source>古い霊廟の柱のあいだで、ロマンシアの教え子である金の三つ編みの少女が三つの目の印のある赤い経典を両手で胸に抱き、眉を寄せてこちらを見つめている。ひたむきで、どこか不安げな表情。</source>
        <translation>Between the pillars of an old mausoleum, Romancia's young pupil, golden hair in two braids, holds a red scripture marked with the three eyes to her chest in both hands and looks at us, brows drawn together. Earnest, and somewhat anxious.</translation>
    </message>
    <message>
        <source>霊廟の石柱を背に、深い茶色の頭巾の上に光の輪を戴き、長い灰色の髭を胸まで垂らした老僧ロマンシアが、数珠を片手に握り、眉を寄せた険しい目でこちらを見据えている。厳しく、悲しみを秘めた雰囲気。</source>
        <translation>Before the mausoleum's stone pillars, the old monk Romancia, a ring of light above his deep brown hood and a long grey beard falling to his chest, a hand closed on his prayer beads, fixes us with hard eyes under knitted brows. Stern, with a hidden grief.</translation>
    </message>
    <message>
        <source>朝の砂漠の上に、赤く光る一つ目の丸い監視ロボットが二つの噴射口で浮かび、細い腕の先に網を撃つ筒を下げて、こちらをうかがっている。緊迫した場面。</source>
        <translation>Over the desert in morning light, a round surveillance robot with one glowing red eye hovers on two thrusters, a net-firing tube hanging from a thin arm, watching for us. A tense moment.</translation>
    </message>
    <message>
        <source>夕暮れの墓所を背に、光の輪を戴き、波打つ赤褐色の髪で片目を眼帯で覆った天使アマンディーヌが、緑の衣で腕を組んで首をかしげ、からかうように片方の口の端を上げている。余裕のある雰囲気。</source>
        <translation>Before the graves at dusk, the angel Amandine, a ring of light above her waves of auburn hair and a patch over one eye, in a green gown, folds her arms, tilts her head and lifts one corner of her mouth as if teasing. At ease.</translation>
    </message>
    <message>
        <source>夕暮れの墓所を背に、光の輪と花の冠をつけた桃色の髪の少女ステファニアが、墓に供える白い花を両手で持ち、眉を少し上げてほほえみ、傍らを見上げている。あどけなく、やさしい雰囲気。</source>
        <translation>Before the graves at dusk, the pink-haired girl Stefania, with a ring of light and a crown of flowers, holds white flowers for a grave in both hands and smiles, brows a little raised, glancing aside. Innocent and gentle.</translation>
    </message>
    <message>
        <source>夕暮れの墓所を背に、光の輪を戴き、短い赤毛と顎の髭の戦士ローズが、薔薇の紋章のある鎧で、切っ先を下にして立てた剣の柄頭に両手を重ね、太い眉を寄せてまっすぐこちらを見ている。厳しく張りつめた雰囲気。</source>
        <translation>Before the graves at dusk, the warrior Rose, a ring of light above his cropped red hair and a short beard along his jaw, in armour with a rose on the breastplate, rests both hands on the pommel of a sword planted point down and looks straight at us under heavy, knitted brows. Stern and tense.</translation>
    </message>
    <message>
        <source>精霊の都の内から光る尖塔を背に、白く長い髪を水の中のように宙に漂わせ、額に赤い印のあるエリニュスが、赤い衣に淡い布を斜めにまとい、赤い目でじっとこちらを見つめている。悲しげで近寄りがたい雰囲気。</source>
        <translation>Against the inwardly glowing spires of the City of Spirits, Erinys, her long white hair drifting on the air as if under water and a red mark on her brow, in a red robe with a pale mantle draped across it, looks steadily at us with red eyes. Sorrowful and unapproachable.</translation>
    </message>
</context>
</TS>
