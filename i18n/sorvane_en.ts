<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Accessibility</name>
    <message>
        <source>「%1」ボタン</source>
        <translation>%1 button</translation>
    </message>
    <message>
        <source>ボタンが「%1」に変わりました</source>
        <translation>The button now reads %1</translation>
    </message>
    <message>
        <source>章の最初の行です</source>
        <translation>First line of the chapter</translation>
    </message>
    <message>
        <source>絵に光の粒を散らす</source>
        <translation>Scatter sparks over the picture</translation>
    </message>
    <message>
        <source>物語とは関係のないおまけです。このボタンにフォーカスがある間、Enter と Space はこのボタンを押します。行を進めるのは右矢印、下矢印、Page Down のキーです。</source>
        <translation>An extra, not part of the story. While this button has the focus, Enter and Space press it; Right, Down or Page Down release a line.</translation>
    </message>
</context>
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
        <translatorcomment>The policy for every name here: a personal name is kept as it sounds; a title, epithet or name made of words whose meaning the story uses is translated; a coined term with no English word is kept and glossed once in the text where it is first met. A foreign personal name, kept as it sounds: Ebori Felix Kerboze.</translatorcomment>
        <translation>Ebori Felix Kerboze</translation>
    </message>
    <message>
        <source>キューブポリス</source>
        <translatorcomment>The city of Cube, so &quot;Cube&quot; + &quot;-polis&quot;, as the Japanese builds it.</translatorcomment>
        <translation>Cubepolis</translation>
    </message>
    <message>
        <source>リュサンデール</source>
        <translatorcomment>The narrator. Lysandel: the Japanese sound, spelt as an English reader would say it.</translatorcomment>
        <translation>Lysandel</translation>
    </message>
    <message>
        <source>アマンディーヌ</source>
        <translatorcomment>A French name in Japanese; its French spelling, Amandine.</translatorcomment>
        <translation>Amandine</translation>
    </message>
    <message>
        <source>スターダンス</source>
        <translatorcomment>A name made of English words; written as one word, Stardance.</translatorcomment>
        <translation>Stardance</translation>
    </message>
    <message>
        <source>ステファニア</source>
        <translatorcomment>Stefania, the Italian form the Japanese sound follows.</translatorcomment>
        <translation>Stefania</translation>
    </message>
    <message>
        <source>ガニュメート</source>
        <translatorcomment>Jupiter&apos;s moon, so its English name, Ganymede (the text says it is a moon of Jupiter where the prison is first named).</translatorcomment>
        <translation>Ganymede</translation>
    </message>
    <message>
        <source>ペルセポネ</source>
        <translatorcomment>The Greek name the Japanese takes: Persephone.</translatorcomment>
        <translation>Persephone</translation>
    </message>
    <message>
        <source>ソルヴァネ</source>
        <translatorcomment>The living weapon, and the game&apos;s title: Sorvane, as on the box.</translatorcomment>
        <translation>Sorvane</translation>
    </message>
    <message>
        <source>ロマンシア</source>
        <translatorcomment>The monk and teacher: Romancia, as it sounds.</translatorcomment>
        <translation>Romancia</translation>
    </message>
    <message>
        <source>エリニュス</source>
        <translatorcomment>The Greek avenging spirit: Erinys.</translatorcomment>
        <translation>Erinys</translation>
    </message>
    <message>
        <source>ヴィラン</source>
        <translatorcomment>The ordinary Japanese word for &quot;villain&quot;, and the final chapter&apos;s title plays on it (she stands against her teacher). &quot;Villain&quot; keeps that; &quot;Villan&quot; read as a typo and lost it.</translatorcomment>
        <translation>Villain</translation>
    </message>
    <message>
        <source>ローズ</source>
        <translatorcomment>A personal name, kept: Rose, as the Japanese has it. It is a man&apos;s name here (Amandine&apos;s husband, Stefania&apos;s father); chapter 2 calls him &quot;her father Rose&quot; before he speaks, so no reader takes him for a woman.</translatorcomment>
        <translation>Rose</translation>
    </message>
    <message>
        <source>エボリ</source>
        <translatorcomment>The short form of Ebori Felix Kerboze.</translatorcomment>
        <translation>Ebori</translation>
    </message>
    <message>
        <source>イクブス</source>
        <translatorcomment>His true name, the male demon of the pair: Incubus. Pairs with Succubus, the name the researchers gave him.</translatorcomment>
        <translation>Incubus</translation>
    </message>
    <message>
        <source>スクブス</source>
        <translatorcomment>The name the researchers gave him: Succubus, a female demon&apos;s name on a male, which is the point of the later true name Incubus.</translatorcomment>
        <translation>Succubus</translation>
    </message>
    <message>
        <source>キューブ</source>
        <translatorcomment>The maker-being whose body is the tower: Cube, the English word the katakana spells. Always &quot;it&quot;, never &quot;who&quot;.</translatorcomment>
        <translation>Cube</translation>
    </message>
    <message>
        <source>キメラ</source>
        <translatorcomment>The heavenly beast: Chimera, as in English myth.</translatorcomment>
        <translation>Chimera</translation>
    </message>
    <message>
        <source>ミカエル</source>
        <translatorcomment>Michael, the English form of the name.</translatorcomment>
        <translation>Michael</translation>
    </message>
    <message>
        <source>閃光姫</source>
        <translatorcomment>The shrine maiden, known only by her title. Titles are translated, personal names kept: 閃光 is a flash of light, which ties her to the Sword of Light she hands on, so &quot;Princess Lightflash&quot; (a bare &quot;Senko&quot; hid that).</translatorcomment>
        <translation>Princess Lightflash</translation>
    </message>
    <message>
        <source>魔美</source>
        <translatorcomment>A personal name: Mami.</translatorcomment>
        <translation>Mami</translation>
    </message>
    <message>
        <source>犬丸</source>
        <translatorcomment>The half-dog girl: Inumaru, a Japanese personal name kept as it is (犬 dog, 丸 the old suffix of names); her first mention (journey 1) says what she is, so the name need not.</translatorcomment>
        <translation>Inumaru</translation>
    </message>
    <message>
        <source>万古</source>
        <translatorcomment>The first beast, from which the universes came. Not &quot;Banko&quot; (comic, and it hides the meaning): 万古 means all the ages, eternity, and &quot;sent to the 万古&quot; means death, so &quot;the Eternal&quot; (&quot;sent to the Eternal&quot;). Always with &quot;the&quot;.</translatorcomment>
        <translation>the Eternal</translation>
    </message>
    <message>
        <source>七ノ地教</source>
        <translatorcomment>The faith is called after its seven lands: &quot;the faith of the Seven Lands&quot; (never &quot;the Seven Lands faith&quot; beside &quot;the seven lands&quot;).</translatorcomment>
        <translation>Seven Lands</translation>
    </message>
    <message>
        <source>6テイ</source>
        <translatorcomment>The unit&apos;s call sign on its own, a coined term kept: 6-Tei (always after &quot;Sky Fleet&quot;, which says what it is).</translatorcomment>
        <translation>6-Tei</translation>
    </message>
    <message>
        <source>光の山</source>
        <translatorcomment>A place name: the Mountain of Light.</translatorcomment>
        <translation>Mountain of Light</translation>
    </message>
    <message>
        <source>精霊の都</source>
        <translatorcomment>A place name: the City of Spirits.</translatorcomment>
        <translation>City of Spirits</translation>
    </message>
    <message>
        <source>地球</source>
        <translatorcomment>Earth.</translatorcomment>
        <translation>Earth</translation>
    </message>
    <message>
        <source>木星</source>
        <translatorcomment>Jupiter.</translatorcomment>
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
        <translatorcomment>The fleet&apos;s own designation: &quot;Sky Fleet&quot; translates 天空艦隊, &quot;6-Tei&quot; keeps the unit&apos;s call sign as a name.</translatorcomment>
        <translation>Sky Fleet 6-Tei</translation>
    </message>
    <message>
        <source>違法シナユニ</source>
        <translatorcomment>シナユニ is a coined device name; kept as &quot;Shinayuni&quot; and glossed once where Ebori first names it (&quot;the little devices that show people what cannot be seen&quot;). 違法 is translated (&quot;illegal&quot;) because it is the charge of chapter 3.</translatorcomment>
        <translation>Illegal Shinayuni</translation>
    </message>
    <message>
        <source>監視ロボット</source>
        <translatorcomment>A common noun, lower case: the robots that watch the desert.</translatorcomment>
        <translation>surveillance robot</translation>
    </message>
    <message>
        <source>殺意の精霊</source>
        <translatorcomment>Not &quot;spirit of murderous intent&quot; (a calque of 殺意): &quot;bloodlust&quot; is the English word for the wish to kill, and keeps Erinys&apos; warning (do not look at her long) clear.</translatorcomment>
        <translation>spirit of bloodlust</translation>
    </message>
    <message>
        <source>光の剣</source>
        <translatorcomment>A named sword: the Sword of Light.</translatorcomment>
        <translation>Sword of Light</translation>
    </message>
    <message>
        <source>聖天使</source>
        <translatorcomment>A rank of beings, lower case: holy angel.</translatorcomment>
        <translation>holy angel</translation>
    </message>
    <message>
        <source>麻酔医</source>
        <translatorcomment>The prison doctor&apos;s office: anaesthetist (British spelling, as the whole catalog).</translatorcomment>
        <translation>anaesthetist</translation>
    </message>
    <message>
        <source>流砂海賊</source>
        <translatorcomment>A common noun: quicksand pirates.</translatorcomment>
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
        <translation>Villain: “I knew all that ages ago.”</translation>
    </message>
    <message>
        <source>いいかね、ヴィラン。何もかも知っているつもりになったとき、好奇心は死ぬ。それが何より恐ろしいことなのだ。</source>
        <translation>Listen, Villain. When we believe we know everything, curiosity dies. There is nothing more terrible than that.</translation>
    </message>
    <message>
        <source>ヴィラン「それが大人になるってことでしょ？」</source>
        <translation>Villain: “Isn&apos;t that what growing up means?”</translation>
    </message>
    <message>
        <source>ある意味ではそうだ。だが、そういう大人になるのは、ほかの誰かに任せておけばいい。</source>
        <translation>In a sense, yes. But let others become that sort of grown-up.</translation>
    </message>
    <message>
        <source>七ノ地教とその経典を知る者は、今ではほんのひと握りだ。君には、それを学ぶ機会がある。</source>
        <translation>Only a handful now know the faith of the Seven Lands and its scripture. You have the chance to learn it.</translation>
    </message>
    <message>
        <source>ヴィラン「……はいはい、わたしが悪かったわよ」</source>
        <translation>Villain: “...All right, all right. I was wrong, okay?”</translation>
    </message>
    <message>
        <source>よろしい。では、続けよう。</source>
        <translation>Very well. Let us continue.</translation>
    </message>
    <message>
        <source>さて、これが先ほど話した三つの目、七ノ地教の印なのだ。</source>
        <translation>Now, here are the three eyes I spoke of: the sign of the faith of the Seven Lands.</translation>
    </message>
    <message>
        <source>いちばん上の目は、万古の目と呼ばれている。</source>
        <translation>The topmost eye is called the eye of the Eternal.</translation>
    </message>
    <message>
        <source>では、君に尋ねよう。万古とは何者かね？</source>
        <translation>So let me test you. What is the Eternal?</translation>
    </message>
    <message>
        <source>かつては二匹の猫の姿をとり、宇宙の最初の崩壊を食い止めたと伝えられている。</source>
        <translation>It is said that it once took the form of two cats and held back the first collapse of the universe.</translation>
    </message>
    <message>
        <source>ヴィラン「じゃあ、左の目は？」</source>
        <translation>Villain: “Then what about the left eye?”</translation>
    </message>
    <message>
        <source>ヴィラン「わたし、スターダンスが大好き！」</source>
        <translation>Villain: “I love Stardance!”</translation>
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
        <translation>Villain: “Why?”</translation>
    </message>
    <message>
        <source>あの男は、私からすべてを奪った。故郷も、愛した者たちも――一度は、この命までも。</source>
        <translation>That man took everything from me. My home, the people I loved—once, even my own life.</translation>
    </message>
    <message>
        <source>－第二章&#x3000;死の航行者達の集い－</source>
        <translation>— Chapter Two: The Gathering of Those Who Sail the Sea of Death —</translation>
    </message>
    <message>
        <source>アマンディーヌ「死にぞこないが三人、こうしてそろうのは何年ぶりかしらね」</source>
        <translation>Amandine: “Three relics who never managed to die, together again. How many years has it been?”</translation>
    </message>
    <message>
        <source>「ロマンシアもいれば四人なのに。小さなヴィランのお守りで、霊廟を離れられないものね」</source>
        <translation>“With Romancia it would be four. But he can&apos;t leave the mausoleum, minding little Villain as he is.”</translation>
    </message>
    <message>
        <source>何百年たっても子どものままのステファニアが、父ローズの手を握り、母の眼帯を見上げて、その目はどうしたのと尋ねた。</source>
        <translation>Stefania, still a child after centuries, held her father Rose&apos;s hand, looked up at her mother&apos;s eyepatch and asked what had happened to that eye.</translation>
    </message>
    <message>
        <source>アマンディーヌ「つまらない男にあげたのよ」</source>
        <translation>Amandine: “I gave it to a man who wasn&apos;t worth it.”</translation>
    </message>
    <message>
        <source>ローズ「いい年をして、何を言っている」</source>
        <translation>Rose: “Act your age. Don&apos;t talk nonsense.”</translation>
    </message>
    <message>
        <source>アマンディーヌ「あら、妬いてるの？&#x3000;旦那さま」</source>
        <translation>Amandine: “Oh my, is my husband jealous?”</translation>
    </message>
    <message>
        <source>ローズ「ステファニア、下りるぞ。スターダンスが待っている」</source>
        <translation>Rose: “Stefania, we&apos;re going down. Stardance is waiting.”</translation>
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
        <source>麻酔医「あきらめることだ。逆らえば、あの男のように心臓を奪われるぞ」</source>
        <translation>Anaesthetist: “Give up. Resist, and they will take your heart, as they took that man&apos;s.”</translation>
    </message>
    <message>
        <source>エボリは「あの男」とは誰のことかと問い返した。「俺の知っている男か」</source>
        <translation>Ebori asked who “that man” was. “Someone I know?”</translation>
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
        <source>麻酔医「あの男はガニュメートに心臓を奪われた」</source>
        <translation>Anaesthetist: “Ganymede took that man&apos;s heart.”</translation>
    </message>
    <message>
        <source>麻酔医「もう二度と、誰かを愛することはできない。それが、逆らい続けたあの男の受けた罰だ」</source>
        <translation>Anaesthetist: “He can never love anyone again. That was his punishment for resisting.”</translation>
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
        <translation>Princess Lightflash: “Some things are better left unknown.”</translation>
    </message>
    <message>
        <source>リュサンデール「僕は、真実を知るために旅をしているんです」</source>
        <translation>Lysandel: “I&apos;m travelling to learn the truth.”</translation>
    </message>
    <message>
        <source>閃光姫「あなたがスクブスと呼ぶその連れは、悪魔ですね」</source>
        <translation>Princess Lightflash: “The companion you call Succubus is a demon, is he not?”</translation>
    </message>
    <message>
        <source>リュサンデール「スクブスは、僕の友達です」</source>
        <translation>Lysandel: “Succubus is my friend.”</translation>
    </message>
    <message>
        <source>閃光姫「彼は、快楽を支配する一族の血を引いています」</source>
        <translation>Princess Lightflash: “He carries the blood of a clan that rules over pleasure.”</translation>
    </message>
    <message>
        <source>リュサンデール「どんな血が流れていても、友達であることに変わりはありません」</source>
        <translation>Lysandel: “Whatever blood runs in him, he is still my friend.”</translation>
    </message>
    <message>
        <source>閃光姫「ソルヴァネとは、天空艦隊6テイが造り出した、生きた兵器なのです」</source>
        <translation>Princess Lightflash: “A Sorvane is a living weapon, made by the Sky Fleet 6-Tei.”</translation>
    </message>
    <message>
        <source>－第五章 真実を追い求める男－</source>
        <translation>— Chapter Five: The Man Who Pursues the Truth —</translation>
    </message>
    <message>
        <source>魔美「キューブに会えたら、どんな願いを叶えてもらうつもり？」</source>
        <translation>Mami: “So if you get to meet Cube, what are you going to wish for?”</translation>
    </message>
    <message>
        <source>リュサンデール「宇宙の真実を、聞かせてほしいんです」</source>
        <translation>Lysandel: “I want it to tell me the truth of the universe.”</translation>
    </message>
    <message>
        <source>魔美「ふうん。じゃ、そっちの二人は？」</source>
        <translation>Mami: “Huh. And you two over there?”</translation>
    </message>
    <message>
        <source>魔美の目が、犬丸に向けられた。</source>
        <translation>Mami&apos;s eyes turned to Inumaru.</translation>
    </message>
    <message>
        <source>犬丸は恥ずかしそうに、僕の背中へ隠れた。</source>
        <translation>Inumaru hid shyly behind me.</translation>
    </message>
    <message>
        <source>知らない人の前に出るのは、今も苦手なのだ。</source>
        <translation>Even now she finds it hard to face strangers.</translation>
    </message>
    <message>
        <source>村でつらい目にばかりあってきた彼女は、旅立ちの日、泣きながら僕の袖をつかんで離さなかった。</source>
        <translation>She had known nothing but hardship in the village; on the day we left, she clung to my sleeve in tears and would not let go.</translation>
    </message>
    <message>
        <source>リュサンデール「犬丸は、村で受けた実験のせいで、もう言葉を話せません」</source>
        <translation>Lysandel: “The experiments in the village took Inumaru&apos;s voice. She can&apos;t speak any more.”</translation>
    </message>
    <message>
        <source>魔美「そっか……。じゃ、次はあんた」</source>
        <translation>Mami: “Oh... I see. Okay, your turn.”</translation>
    </message>
    <message>
        <source>魔美は、腕を組んで黙るイクブスに向き直った。</source>
        <translation>Mami turned to Incubus, who stood silent with his arms folded.</translation>
    </message>
    <message>
        <source>魔美「あんた、キューブに挑むつもりでしょ」</source>
        <translation>Mami: “You&apos;re going to take Cube on, aren&apos;t you?”</translation>
    </message>
    <message>
        <source>リュサンデール「えっ！？」</source>
        <translation>Lysandel: “What?!”</translation>
    </message>
    <message>
        <source>リュサンデール「イクブスには、かなわないな」</source>
        <translation>Lysandel: “I can never keep up with Incubus.”</translation>
    </message>
    <message>
        <source>魔美「力はね、自分の手でつかみ取ってこそ価値があるの」</source>
        <translation>Mami: “Strength&apos;s only worth something if you grab it with your own hands.”</translation>
    </message>
    <message>
        <source>－第六章 スターダンスの復活－</source>
        <translation>— Chapter Six: The Resurrection of Stardance —</translation>
    </message>
    <message>
        <source>ローズ「ロマンシア、霊廟を空けてどこへ行く」</source>
        <translation>Rose: “Romancia, where are you going, leaving the mausoleum empty?”</translation>
    </message>
    <message>
        <source>ロマンシア「光の山へ。スターダンスの墓参りだ」</source>
        <translation>Romancia: “To the Mountain of Light. To visit Stardance&apos;s grave.”</translation>
    </message>
    <message>
        <source>ロマンシア「……よかろう」</source>
        <translation>Romancia: “...Very well.”</translation>
    </message>
    <message>
        <source>ロマンシア「ヴィランに、まだそれほどの力はない。……まさか、あの夜ここに泊めた少年か」</source>
        <translation>Romancia: “Villain has no such power yet. ...Surely not the boy I sheltered here that night?”</translation>
    </message>
    <message>
        <source>－最終章 ヴィラン－</source>
        <translation>— Final Chapter: Villain —</translation>
    </message>
    <message>
        <source>ロマンシア「まだ息があるか。さすがはソルヴァネだ。だが、生まれたばかりの聖天使は、まだ死の海を渡れん。ここで死んでもらう」</source>
        <translation>Romancia: “Still breathing? A Sorvane indeed. But a newborn holy angel cannot yet cross the sea of death. You die here.”</translation>
    </message>
    <message>
        <source>ヴィラン「先生、待って！&#x3000;お願い、やめて！」</source>
        <translation>Villain: “Master Romancia, wait! Please, stop!”</translation>
    </message>
    <message>
        <source>ロマンシア「なぜついて来た。ローズは止めたが、この少年が死ねば、あの男の復活は、また五百年先へ遠のく」</source>
        <translation>Romancia: “Why did you follow me? Rose warned me off him, but with this boy dead, that man&apos;s return is five hundred years away again.”</translation>
    </message>
    <message>
        <source>ヴィラン「どうして……！」</source>
        <translation>Villain: “Why...!”</translation>
    </message>
    <message>
        <source>ロマンシア「私の故郷も愛した者も、崩れたまま戻らなかった。私自身も、あの崩壊で一度は死んだ」</source>
        <translation>Romancia: “My home and all I loved crumbled and never came back. I myself died once, in that collapse.”</translation>
    </message>
    <message>
        <source>ヴィラン「先生……！」</source>
        <translation>Villain: “Master...!”</translation>
    </message>
    <message>
        <source>ロマンシア「すまない、ヴィラン。ひどい教師だったな」</source>
        <translation>Romancia: “Forgive me, Villain. I was a poor teacher to you.”</translation>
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
        <source>エリニュス「……目覚めたか。よかった」</source>
        <translation>Erinys: “...So you have woken. That is well.”</translation>
    </message>
    <message>
        <source>リュサンデール「あ、あの……」</source>
        <translation>Lysandel: “Um, I...”</translation>
    </message>
    <message>
        <source>エリニュス「あまり見るな。私は殺意の精霊だ」</source>
        <translation>Erinys: “Do not look at me too long. I am the spirit of bloodlust.”</translation>
    </message>
    <message>
        <source>リュサンデール「どうして、僕はここに？&#x3000;犬丸とイクブスは？」</source>
        <translation>Lysandel: “Why am I here? Where are Inumaru and Incubus?”</translation>
    </message>
    <message>
        <source>エリニュス「経典に通じたヴィランが、そなたをこの精霊の都へ運んだ。ここにいるかぎり、聖天使の力は外へ漏れず、墓も光らぬ。ロマンシアにも見えはせぬ。今は二人を迎えに、砂漠へ戻っている」</source>
        <translation>Erinys: “Villain, who knows the scripture, brought you to the City of Spirits. No holy angel&apos;s power leaks from here; the grave stays dark, Romancia cannot find you. She went back for the two.”</translation>
    </message>
    <message>
        <source>ヴィランを待つあいだ、エリニュスは、落ち着かない僕に話してくれた。この都では、夢に見たものさえ形になること。そして、自分の生い立ちを。</source>
        <translation>Seeing how restless I was as we waited for Villain, Erinys told me that in this city even the things one dreams take form. And then she told me how she had been born.</translation>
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
        <source>ヴィラン「リュサンデール！&#x3000;気がついたのね！」</source>
        <translation>Villain: “Lysandel! You&apos;ve come round!”</translation>
    </message>
    <message>
        <source>ヴィランは、犬丸とイクブスの亡骸を抱えていた。砂にまみれた二人は、ぴくりとも動かない。僕は声も出せずに、その冷たい手を握りしめた。</source>
        <translation>Villain was carrying the bodies of Inumaru and Incubus. Caked in sand, neither of them stirred. I could not make a sound; I only held their cold hands tight.</translation>
    </message>
    <message>
        <source>ロマンシアが去ったあと、渡れないはずの死の海から僕が戻れたのは、ソルヴァネの体のおかげだろう。だが、僕が生きているだけで、スターダンスの復活は早まる。そのせいで、二人は殺されたのだ。</source>
        <translation>Romancia gone, I came back over a sea of death I should not have crossed: my Sorvane body, I suppose. But my living hastens Stardance&apos;s resurrection; that is why they were killed.</translation>
    </message>
    <message>
        <source>夢の薬など、本当に効くのか。震える手で大羊の薬を含ませると、咳きこみながら、イクブスが息を吹き返した。泣きじゃくる僕の頭に、彼は黙って手を置いた。</source>
        <translation>Could medicine from a dream work? With shaking hands I gave Incubus the Great Ram&apos;s Medicine; coughing, he began to breathe again. As I sobbed, he laid his hand on my head without a word.</translation>
    </message>
    <message>
        <source>けれど犬丸の傷は深く、薬だけでは治せなかった。</source>
        <translation>But Inumaru&apos;s wounds were too deep for the medicine alone to heal.</translation>
    </message>
    <message>
        <source>体の欠けたところを夢の粘土が埋めると、犬丸の胸が、小さく上下しはじめた。</source>
        <translation>When the clay from my dream filled in what her body had lost, Inumaru&apos;s chest began, faintly, to rise and fall.</translation>
    </message>
    <message>
        <source>エリニュスによれば、夢の粘土と薬を二人の肉に変えたのは、ヴィランの力でもある。師に背く悪役になってまで、彼女は僕たちを選んだのだ。</source>
        <translation>And it was Villain&apos;s power too, Erinys said, that had turned the dream&apos;s clay and medicine into their living flesh. She had made herself the villain in her own teacher&apos;s story, for our sake.</translation>
    </message>
    <message>
        <source>二人を殺したロマンシアの顔が、まぶたの裏から離れない。この都を一歩出れば、その夜から墓はまた光る。それを見れば、彼は僕が生きていると知って、また来る。エリニュスが、ふと眉をひそめた。</source>
        <translation>I could not shut out the face of Romancia, who had killed them. The night I left this city, the grave would glow again, and he would know I lived and come again. Then Erinys frowned.</translation>
    </message>
    <message>
        <source>エリニュス「そなたの目に、復讐の闇が入りこんでいる」</source>
        <translation>Erinys: “The darkness of vengeance has crept into your eyes.”</translation>
    </message>
    <message>
        <source>乾いた音が響いた。闇を追い払うように、ヴィランが僕の頬を思いきりはたいたのだ。</source>
        <translation>A sharp crack rang out. Villain had slapped my cheek as hard as she could, as if to drive the darkness out.</translation>
    </message>
    <message>
        <source>リュサンデール「犬丸、落ち着いて。ヴィランは敵じゃない」</source>
        <translation>Lysandel: “Inumaru, calm down. Villain isn&apos;t an enemy.”</translation>
    </message>
    <message>
        <source>ヴィラン「犬丸のおかげで、あなたの目から闇が消えたわ」</source>
        <translation>Villain: “Thanks to Inumaru, the darkness has left your eyes.”</translation>
    </message>
    <message>
        <source>リュサンデール「……犬丸が、僕を？」</source>
        <translation>Lysandel: “...Inumaru brought me back?”</translation>
    </message>
    <message>
        <source>エリニュス「そなたが我を忘れかけたとき、犬丸が静けさへ連れ戻してくれよう」</source>
        <translation>Erinys: “When you are about to lose yourself, Inumaru will bring you back to calm.”</translation>
    </message>
    <message>
        <source>エリニュス「イクブスは、さっきのように、思いやりでそなたを安らがせよう」</source>
        <translation>Erinys: “And Incubus, as he did earlier, will show you kindness and bring you peace.”</translation>
    </message>
    <message>
        <source>エリニュス「夢は、もう肉となった。都の外でも、二人の体は崩れぬ。旅の中で、二人を大切にするがよい」</source>
        <translation>Erinys: “The dream has become flesh; outside this city, too, their bodies will hold. On your journey, cherish them both.”</translation>
    </message>
    <message>
        <source>僕はみんなに礼を言い、殺意の精霊の目を、今度はまっすぐに見返して、うなずいた。墓が光って、またロマンシアが来ようとも、村の地下の基地へ行こう。復讐ではなく、真実をこの手でつかむために。</source>
        <translation>I thanked them all, met the eyes of the spirit of bloodlust straight on this time, and nodded. Let Romancia come again: I would go to the base beneath the village, for the truth, not for revenge.</translation>
    </message>
    <message>
        <source>&#x3000;お&#x3000;し&#x3000;ま&#x3000;い&#x3000;</source>
        <translation>— The End —</translation>
    </message>
    <message>
        <source>僕の名はリュサンデール。幼なじみの二人を連れて、生まれ育った村を旅立った。半分が犬で口のきけない少女、犬丸。そして無口な少年、スクブスだ。</source>
        <translation>My name is Lysandel. With my two childhood friends—Inumaru, a half-dog girl who cannot speak, and Succubus, a boy of few words—I set out from the village where I was born and raised.</translation>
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
        <source>村は果てしない砂の海の真ん中にある。そこを監視ロボットが、昼も夜も巡回している。</source>
        <translation>The village lies in the middle of an endless sea of sand, and surveillance robots patrol it day and night.</translation>
    </message>
    <message>
        <source>見つかれば、許しもなく村を出た罪で、砂漠の門から木星の衛星ガニュメートの牢獄へ送られる。</source>
        <translation>Anyone caught leaving the village without permission is sent through a gate in the desert to the prison on Ganymede, a moon of Jupiter.</translation>
    </message>
    <message>
        <source>『砂』を手に入れた！</source>
        <translation>Obtained “Sand”!</translation>
    </message>
    <message>
        <source>砂丘をいくつも越えて、僕たちは古い霊廟にたどり着いた。</source>
        <translation>Over dune after dune we went, until we came to an old mausoleum.</translation>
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
        <source>「ヴィランはいずれ、私と同じ光の山の聖天使になる」と、彼は答えた。</source>
        <translation>“Villain will one day be a holy angel of the Mountain of Light, as I am,” he answered.</translation>
    </message>
    <message>
        <source>聖天使は年を取らず、死の海の渡り方を覚えれば、何度でも戻ってくるという。宇宙の真実を知っているのかと尋ねると、彼は「知りたければ、光の山へ行け」とだけ言った。こうして光の山が、僕たちの目指す場所になった。</source>
        <translation>Holy angels, they say, never grow old: once they have learned the way across the sea of death, they come back, again and again. When I asked whether he knew the truth of the universe, he said only, “If you want to know, go to the Mountain of Light.” And so the Mountain of Light became the place we were bound for.</translation>
    </message>
    <message>
        <source>光の山の頂には天使たちの社があり、ふもとには、いにしえの偉大な戦士たちが眠る墓所がある。</source>
        <translation>At the top of the Mountain of Light stands the angels&apos; shrine, and at its foot lie the graves of the great warriors of old.</translation>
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
        <source>網をかわしたその足で、僕は走った。もがく二人の声を背に、一度も振り返らなかった。助けようとさえしなかった。</source>
        <translation>I dodged the net and ran. Their cries came from behind me as they struggled in it; I never once looked back. I did not even try to save them.</translation>
    </message>
    <message>
        <source>犬丸とスクブスのいない道を、ひとりで歩き続けた。そして僕は、光の山にたどり着いた。</source>
        <translation>I walked on alone, without Inumaru and Succubus, until at last I reached the Mountain of Light.</translation>
    </message>
    <message>
        <source>アマンディーヌは毎年、スターダンスの墓の前で蘇生の術を唱えている。</source>
        <translation>Every year, before Stardance&apos;s grave, Amandine chants the resurrection rite.</translation>
    </message>
    <message>
        <source>その祈りは、かつて一度、死んだばかりのスターダンスをよみがえらせたことがある。</source>
        <translation>That prayer once brought Stardance back to life, when he had only just died.</translation>
    </message>
    <message>
        <source>祈りの糧となるのは、スターダンスの墓に結ばれた聖天使の力だ。だが彼はのちにふたたび死に、今は万古のもとへ送られている。そこから魂を呼び戻すには、ひとりの聖天使が祈っても、一度や二度では遠く及ばない。</source>
        <translation>The prayer draws on the power of the holy angels bound to Stardance&apos;s grave. But he died again later, and now he has been sent to the Eternal; calling a soul back from there is far beyond what one holy angel can do in a prayer or two.</translation>
    </message>
    <message>
        <source>その目を差し出してまで、彼女はひとりの男を待ち続けている。なのに僕は、網の中の犬丸とスクブスを見捨てて走った。恥ずかしくて、顔を上げられなかった。</source>
        <translation>Year after year she gives up her sight to wait for one man. And I had run, leaving Inumaru and Succubus in the net. I was so ashamed I could not lift my head.</translation>
    </message>
    <message>
        <source>二人が送られたのは、木星の衛星ガニュメートの牢獄だ。閃光姫によれば、そこへ渡る門は、監視ロボットに埋めこまれた古代チップをかざしたときにしか開かない。――戻ろう。ロボットを倒してでも、二人のところへ。山を下りる僕に、閃光姫は布に包んだ一振りの剣を託した。</source>
        <translation>They had been sent to the prison on Jupiter&apos;s moon Ganymede. The gate that leads there, Princess Lightflash said, opens only when the ancient chip inside a surveillance robot is held up to it. I would go back. Even if I had to bring down a robot, I would go back to them. As I left the mountain, Princess Lightflash pressed a sword wrapped in cloth into my hands.</translation>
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
        <translation>Lysandel arrived at Ganymede Prison.</translation>
    </message>
    <message>
        <source>友を迎えに来たと僕が言うと、牢獄の麻酔医ミカエルは先に立って歩きだした。途中の牢では、エボリ・フェリックス・ケルボーズという男が膝を抱えていて、「外で俺の売ったシナユニを見かけたら、壊してくれ」と僕に頼んだ。僕はうなずいた。ミカエルが案内したのは、犬丸とスクブスの囚われている牢屋の前までだった。牢のカギは、彼も持っていなかった。</source>
        <translation>When I told him I had come for my friends, Michael, the prison&apos;s anaesthetist, led the way. In a cell we passed sat a man named Ebori Felix Kerboze, hugging his knees. “If you find any of the Shinayuni I sold, out in the world,” he begged me, “break them.” I nodded. Michael took me as far as the cell where Inumaru and Succubus were held, but he had no key to it.</translation>
    </message>
    <message>
        <source>なぜ助けてくれるのかと聞くと、彼は表情ひとつ変えずに答えた。「止める理由がないからだ。心臓を奪われた男とは、この私だ。何も感じはしない。感じられたなら、友のために戻ってきた君が、きっとうらやましかっただろう。帰りも、そのチップで同じ門が開く」</source>
        <translation>When I asked why he was helping me, he answered without a flicker of expression: “Because I have no reason to stop you. I am that man, the one whose heart was taken. I feel nothing. If I could, I would surely envy you, who came back for your friends. That chip will open the same gate for you on the way home.”</translation>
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
        <translation>Lysandel successfully rescued Inumaru and Succubus!!</translation>
    </message>
    <message>
        <source>旅人のランクが 1上昇した！</source>
        <translation>Traveller rank rose by 1!</translation>
    </message>
    <message>
        <source>光の剣がなぜ僕を選んだのかと尋ねると、閃光姫は「誰かのために引き返したからです」と答えた。あの剣は、選んだ者を聖天使に変え、その力をスターダンスの墓へ結ぶ。剣が僕の手に渡ってから、ふもとの墓は夜ごとに光っているという。「それを知っていて、僕に剣を？」と聞くと、彼女は目を伏せた。「ええ。私も、あの方の帰りを待つ者です。それがあなたを危うくすることも、知っていました」生きた兵器で、聖天使。どちらの言葉も、自分のこととは思えなかった。</source>
        <translation>When I asked why the Sword of Light had chosen me, Princess Lightflash said, “Because you turned back for someone.” The sword makes the one it chooses a holy angel, and binds that angel&apos;s power to Stardance&apos;s grave. Since it had come to my hand, she said, the grave at the mountain&apos;s foot had glowed every night. “You knew that, and still gave me the sword?” I asked. She lowered her eyes. “Yes. I too am waiting for him to return. And I knew it would put you in danger.” A living weapon, and a holy angel: neither sounded like me at all.</translation>
    </message>
    <message>
        <source>本当の名を取り戻したイクブスと犬丸を連れて、僕は首都キューブポリスを目指した。</source>
        <translation>With Inumaru, and with Incubus, going by his own name now, I set out for the capital, Cubepolis.</translation>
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
        <source>閃光姫によれば、キューブは都の塔そのものに宿っている。会ってみなさい、と彼女は勧めた。キューブに会うことこそ、宇宙の真実を知るいちばんの近道なのだと。</source>
        <translation>According to Princess Lightflash, Cube dwells in the city&apos;s tower itself. Go and meet it, she urged us: meeting Cube was the shortest road to the truth of the universe.</translation>
    </message>
    <message>
        <source>まず塔のふもとに住む魔美という少女を訪ねなさい、とも言われた。かつてキューブに願いを叶えてもらった人だ。</source>
        <translation>She had also told us to call first on a girl named Mami who lives at the foot of the tower: Cube once granted her a wish.</translation>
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
        <source>魔美は別れ際、僕たちの旅の無事を祈った。海賊から取り上げたシナユニに目をとめると、「見えないものなんて、見なくていいの」と笑う。僕はその場で、それを踏みつぶした。エボリとの約束は、これで果たせた。</source>
        <translation>As we parted, Mami wished us a safe journey. Her eye fell on the Shinayuni we had taken from the pirates, and she laughed: “Some things you&apos;re better off not seeing.” I stamped on it then and there. So I kept my promise to Ebori.</translation>
    </message>
    <message>
        <source>真実は、誰かに聞かせてもらうものじゃない。自分の手でつかみ取るものだ。魔美の言葉とイクブスの生き方から、僕はそれを学んだ。</source>
        <translation>The truth is not something you wait for someone to tell you. It is something you seize with your own hands. Mami&apos;s words, and the way Incubus lived, had taught me that.</translation>
    </message>
    <message>
        <source>だから僕は、キューブに答えをもらうのをやめた。「挑むのは、もっと強くなってからだ」とイクブスも首を振った。僕が造られたわけも、二人が実験に使われたわけも、閃光姫は知らなかった。その答えも、イクブスの一族の手がかりも、村の地下に眠る古い基地にあるはずだ。見つかれば、今度こそガニュメート送りだろう。それでも僕たちは、村へ引き返した。</source>
        <translation>So I gave up asking Cube for the answer. “I&apos;ll take it on when I&apos;m stronger,” Incubus said, shaking his head. Why I was made, and why the two of them were used, not even Princess Lightflash knew. The answer had to lie in the old base beneath our village, along with some trace of Incubus&apos;s kin. If we were caught, it would be Ganymede this time for certain. Even so, we turned back towards the village.</translation>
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
        <source>倒れる間際、悪魔はイクブスの耳に何かをささやいた。快楽を支配する一族の血を、呼び覚ます言葉だったのかもしれない。それから彼は、ひと言も口をきかなくなった。</source>
        <translation>As it fell, the demon hissed something in Incubus&apos;s ear: words, perhaps, to wake the blood of his clan, the clan that rules over pleasure. After that, he did not say a word.</translation>
    </message>
    <message>
        <source>その夜、眠っていた僕の首に、イクブスの指が食いこんだ。その目は、もう僕を見ていなかった。</source>
        <translation>That night, as I slept, Incubus&apos;s fingers closed on my throat. His eyes no longer saw me.</translation>
    </message>
    <message>
        <source>犬丸がその指を引きはがし、僕はイクブスの本当の名を叫んだ。それから彼が落ち着くまで、その体をずっと抱きしめていた。</source>
        <translation>Inumaru tore his fingers away, and I shouted his own name, the one his people gave him. Then I held Incubus tight until he calmed down.</translation>
    </message>
    <message>
        <source>イクブスは泣きながら言った。「これからも、一緒に行かせてくれ」</source>
        <translation>Weeping, Incubus said, “Let me keep travelling with you.”</translation>
    </message>
    <message>
        <source>もちろんだ、どこまでも行こう。まだ震えるその肩を抱いたまま、僕はそう約束した。</source>
        <translation>My arm still round his shaking shoulders, I gave him my word: “Of course. We&apos;ll go on together, wherever the road leads.”</translation>
    </message>
    <message>
        <source>砂の海を、三人で村へ向かった。犬丸が先を駆け、イクブスが黙って後ろを守る。いつもの並び方だった。</source>
        <translation>The three of us crossed the sea of sand towards the village. Inumaru ran on ahead; Incubus guarded the rear without a word. It was how we always walked.</translation>
    </message>
    <message>
        <source>僕はまだ知らなかった。光の剣の輝きが、砂丘の果てからロマンシアを呼び寄せてしまうことを。その並び方のまま、二人が僕の盾になって死ぬことを。</source>
        <translation>I did not know yet that the gleam of the Sword of Light would draw Romancia to us from beyond the dunes, or that the two of them would die shielding me, in just that order.</translation>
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
        <translation>Lysandel was struck down by Romancia....!</translation>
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
        <translation>— Chapter One: Romancia Lives —</translation>
    </message>
    <message>
        <source>では、この世界がどのようにして生まれたのか。今日はそこから話を始めよう。</source>
        <translation>Now then: how did this world come to be? Let us begin there today.</translation>
    </message>
    <message>
        <source>七ノ地教の七つの地とは、七つの宇宙のことだ。</source>
        <translation>When the faith of the Seven Lands speaks of seven lands, it means seven universes.</translation>
    </message>
    <message>
        <source>教えの印に描かれた三つの目は、七つの宇宙を背負う三体の獣を表している。</source>
        <translation>The three eyes drawn on the faith&apos;s sign stand for the three beasts that bear the seven universes.</translation>
    </message>
    <message>
        <source>その最初の一体が万古だ。万古は七つの宇宙を産み落とし、星々はその体から育っていった。</source>
        <translation>The first of them is the Eternal. It gave birth to the seven universes, and the stars grew from its body.</translation>
    </message>
    <message>
        <source>ペルセポネが人間の姿を思い描き、キューブがその思いに形を与えたのだ。</source>
        <translation>Persephone imagined the shape of humankind, and Cube gave her thought a form.</translation>
    </message>
    <message>
        <source>ヴィラン「この宇宙がまだひとつだったころ、最初に生まれた知恵ある命でしょう」</source>
        <translation>Villain: “The first thinking life, born when this universe was still one.”</translation>
    </message>
    <message>
        <source>そう、獣である前に、最初の知恵だ。右の目は天獣キメラの目。ともに描かれるのは、キューブだ。</source>
        <translation>Yes: before it was a beast, it was the first mind. The right eye is the eye of the heavenly beast Chimera. Drawn beside it is Cube.</translation>
    </message>
    <message>
        <source>キメラは命が尽きるたびに生まれ変わり、その新しい体をキューブが形づくる。だから、決して滅びることがない。</source>
        <translation>Each time Chimera&apos;s life runs out, it is born again, and Cube shapes its new body. That is why it can never truly die.</translation>
    </message>
    <message>
        <source>左の目は、獣ペルセポネの目だ。ともに描かれるのは、世に平和をもたらした人間、スターダンス。</source>
        <translation>The left eye is the eye of Persephone, the beast who imagined humankind. Drawn beside it is Stardance, the man who brought peace to the world.</translation>
    </message>
    <message>
        <source>エボリ「見えないものを見せる違法シナユニを売っただけで、懲役百八十億年だと……耐えられるわけがない」</source>
        <translation>Ebori: “Eighteen billion years, just for selling a few illegal Shinayuni, gadgets that let you see what can&apos;t be seen... No one could bear that.”</translation>
    </message>
    <message>
        <source>閃光姫「ガニュメートから戻った者は、これまで一人もいません。それも三人そろって……。あなたは、もしやソルヴァネなのですか？」</source>
        <translation>Princess Lightflash: “No one has ever come back from Ganymede, and here are all three of you, alive... Can it be that you are a Sorvane?”</translation>
    </message>
    <message>
        <source>閃光姫「……わかりました。友のためにそう言える方なら、そして光の剣が選んだ方なら、あなたが何者か、お話ししましょう」</source>
        <translation>Princess Lightflash: “...I see. One who can say that of a friend, and whom the Sword of Light has chosen, should know what he is. I shall tell you.”</translation>
    </message>
    <message>
        <source>イクブスは同じ種族の生き残りを探しているが、それを誰かに頼む気はない。</source>
        <translation>Incubus is searching for survivors of his own kind, but he will not ask anyone else to find them.</translation>
    </message>
    <message>
        <source>魔美「この人、キューブに願う気なんてないよ。自分の腕がどこまで通じるか、試したいだけ。顔に書いてある」</source>
        <translation>Mami: “He&apos;s got no wish for Cube. He just wants to see how far his own strength will carry him against it. It&apos;s written all over his face.”</translation>
    </message>
    <message>
        <source>魔美「願いを叶えてもらうだけなら、誰にだってできる。あたしがそうだったもん」</source>
        <translation>Mami: “Anyone can get a wish granted. Trust me, I did.”</translation>
    </message>
    <message>
        <source>リュサンデール「イクブス、そんなことを考えていたなんて……。願いに頼らないところが、君らしいよ。君が友達で、よかった」</source>
        <translation>Lysandel: “Incubus, I never knew that was in your heart... Not relying on a wish. That&apos;s so like you. I&apos;m glad you&apos;re my friend.”</translation>
    </message>
    <message>
        <source>ローズ「ならば、その剣は置いていけ。墓前に刃は要らん」</source>
        <translation>Rose: “Then leave that sword behind. A grave has no need of a blade.”</translation>
    </message>
    <message>
        <source>ローズ「墓に刃を向けたところで、もう止められん。諦めさせに来たのだ。新たな聖天使が現れ、その力で、スターダンスの復活が早まっている」</source>
        <translation>Rose: “A blade at the grave will not stop his return now. I came to make you give up. A new holy angel has appeared, and his power is hastening Stardance&apos;s resurrection.”</translation>
    </message>
    <message>
        <source>ローズ「……そうだ。閃光姫が光の剣を託したのは、ソルヴァネのリュサンデールだ。だからこそ言う。あの子に手を出すな」</source>
        <translation>Rose: “...It is. Lysandel, a Sorvane, to whom Princess Lightflash gave the Sword of Light. That is why I tell you: do not lay a hand on that boy.”</translation>
    </message>
    <message>
        <source>ロマンシア「……光の山へ行けと、あの子に言ったのは私だ」</source>
        <translation>Romancia: “...And it was I who told him to go to the Mountain of Light.”</translation>
    </message>
    <message>
        <source>ロマンシア「二度目の崩壊のとき、スターダンスは宇宙を生み直す力を、守ると誓った子に――死にかけていたステファニアに使い、自らはその崩壊で死んで、万古のもとへ送られた」</source>
        <translation>Romancia: “In the second collapse, Stardance spent the power to remake the universe on Stefania, the dying child he had sworn to guard; then he died, and was sent to the Eternal.”</translation>
    </message>
    <message>
        <source>ロマンシア「あの男は、世界より自分の願いを選んだ。人には、自分のためだけに生きたいときがある。今の私もだ」</source>
        <translation>Romancia: “That man chose his own wish over the world. There are times when a man wants to live for himself alone. Now is such a time for me.”</translation>
    </message>
    <message>
        <source>奥義の光の前へ犬丸が跳び、イクブスが僕に覆いかぶさった。その二人が、かたわらでもう動かない。ロマンシアの手が胸に置かれ、心臓が止まった――そうして僕は、殺された。</source>
        <translation>Inumaru had leapt into the light of the secret art; Incubus had thrown himself over me. Now they lay still beside me. Romancia&apos;s hand on my chest stopped my heart. And so he killed me.</translation>
    </message>
    <message>
        <source>そして殺戮と復讐の神々が、父の憎しみを糧に、彼女を殺意の精霊に変えた。</source>
        <translation>Then the gods of slaughter and vengeance, feeding on her father&apos;s hatred, made her the spirit of bloodlust.</translation>
    </message>
    <message>
        <source>二人は最後まで、いつもの並び方のまま、僕の前と後ろにいた。なのに、僕だけがまた息をしている。</source>
        <translation>To the last, the two of them had kept to the way we always walked, one before me and one behind. And I alone was breathing again.</translation>
    </message>
    <message>
        <source>エリニュスの話は本当だった。霊廟で聞いた教えのとおり、形を与えるのはキューブだ。この都は、あの塔の奥、キューブの内にある。聞けば、真実を答えてくれるのかもしれない。でも、僕は聞かないことにした。</source>
        <translation>Erinys had been right. Cube shapes things, as the lesson at the mausoleum said: this city lies deep in that tower, inside Cube. If I asked, it might tell me the truth. I chose not to.</translation>
    </message>
    <message>
        <source>ヴィランが僕を襲ったと思ったのか、起き上がったばかりの犬丸が牙をむき、その腕に噛みついた。</source>
        <translation>Inumaru, only just back on her feet, must have thought Villain was attacking me: she bared her fangs and bit Villain&apos;s arm.</translation>
    </message>
    <message>
        <source>僕たちはあわてて引き離したが、ヴィランの腕には深い噛み傷が残った。</source>
        <translation>We hurried to pull her away, but the bite left a deep wound in Villain&apos;s arm.</translation>
    </message>
    <message>
        <source>牙をむく犬丸の顔は、さっきまでの僕の顔だった。犬丸がうなり声をおさめると、握りしめていた僕の拳も、ゆっくりとほどけた。</source>
        <translation>Inumaru&apos;s snarling face was the face I had worn a moment before. As her growl died down, the fist I had been clenching slowly opened.</translation>
    </message>
    <message>
        <source>ヴィランは噛まれた腕をさすりながら、やさしい目で犬丸を見つめた。</source>
        <translation>Rubbing her bitten arm, Villain looked at Inumaru with gentle eyes.</translation>
    </message>
    <message>
        <source>ひとりで来たわけを打ち明けると、光の山の巫女、閃光姫は、アマンディーヌという聖天使の話を聞かせてくれた。アマンディーヌは、片目はつまらない男にあげたと笑ってみせるそうだ。けれど「つまらない男」というのは、照れ隠しの嘘だった。</source>
        <translation>When I told her why I had come alone, Princess Lightflash, the shrine maiden of the Mountain of Light, told me about a holy angel named Amandine. Amandine likes to laugh that she gave one of her eyes to a man who wasn&apos;t worth it. But the “wasn&apos;t worth it” was a lie, told to hide what she felt.</translation>
    </message>
    <message>
        <source>ただし、唱える者は目の光を差し出さねばならない。あのとき唱えた先代の巫女は、自らも聖天使で、両の目をいちどきに差し出して見えなくなった。アマンディーヌの片目も、年ごとにかすみ、とうとう閉ざされた。</source>
        <translation>But whoever chants it must give up the light of their eyes. The shrine maiden of that time, Princess Lightflash&apos;s predecessor and herself a holy angel, gave both eyes at once and went blind. Year by year one of Amandine&apos;s eyes clouded, until it closed for good.</translation>
    </message>
    <message>
        <source>祈りが実を結ぶまで、あと五百年はかかる。そのときには、残る片目も見えなくなるだろう。</source>
        <translation>It will take five hundred more years for her prayers to bear fruit. By then her other eye will be blind as well.</translation>
    </message>
    <message>
        <source>閃光姫は、僕たちの村がもとは何だったのかを語った。村は天空艦隊6テイの基地で、ついこのあいだまで、大人たちがさまざまな種族で実験を続けていたのだという。</source>
        <translation>Princess Lightflash told us what our village had once been: a base of the Sky Fleet 6-Tei, where until not long ago the grown-ups had gone on experimenting on many races.</translation>
    </message>
    <message>
        <source>その傷跡は、今も僕たちの体に残っている。スクブスという名さえ、研究者たちが勝手につけた呼び名だった。女の悪魔の名を、男の彼に。一族がつけた本当の名は、イクブスだ。</source>
        <translation>The scars of that time remain on our bodies even now. Even the name Succubus was one the researchers had pinned on him: a she-demon&apos;s name, for a boy. The name his own people gave him is Incubus.</translation>
    </message>
    <message>
        <source>やがて、二体目の獣ペルセポネが地球に降り立ち、その地でキューブと出会った。</source>
        <translation>In time the second of the beasts, Persephone, came down to Earth, and there she met Cube.</translation>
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
        <translation>Under a dawn sky where the last stars linger, three travellers walk the crest of a dune, each with a long shadow: a tall one with horns and a tail, a boy with a pack and staff, and a small girl with a dog&apos;s drooping ears and tail; far off in the sky a surveillance robot&apos;s red eye glows. Stillness, with tension in it.</translation>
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
        <translation>A single shaft of light falls from a high window into a dark stone cell, where Inumaru, with a dog&apos;s drooping ears, and Succubus, with curved horns, huddle on the straw hugging their knees, behind a hinged barred door shut with a heavy padlock. Lonely and cold.</translation>
    </message>
    <message>
        <source>光の山の頂、社の赤い鳥居の下に、金の髪飾りをつけた黒く長い髪の閃光姫が、白い巫女の衣の袖に手を重ねて、目を伏せぎみに静かにたたずんでいる。厳かで憂いを帯びた雰囲気。</source>
        <translation>On the summit of the Mountain of Light, under the shrine&apos;s red gate, Princess Lightflash, long black hair with a gold ornament, stands quietly in a shrine maiden&apos;s white robe, her hands folded in her sleeves, her eyes half lowered. Solemn, with a touch of sorrow.</translation>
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
        <translation>Between the pillars of an old mausoleum, Romancia&apos;s young pupil, golden hair in two braids, holds a red scripture marked with the three eyes to her chest in both hands and looks at us, brows drawn together. Earnest, and somewhat anxious.</translation>
    </message>
    <message>
        <source>霊廟の石柱を背に、深い茶色の頭巾の上に光の輪を戴き、長い灰色の髭を胸まで垂らした老僧ロマンシアが、数珠を片手に握り、眉を寄せた険しい目でこちらを見据えている。厳しく、悲しみを秘めた雰囲気。</source>
        <translation>Before the mausoleum&apos;s stone pillars, the old monk Romancia, a ring of light above his deep brown hood and a long grey beard falling to his chest, a hand closed on his prayer beads, fixes us with hard eyes under knitted brows. Stern, with a hidden grief.</translation>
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
