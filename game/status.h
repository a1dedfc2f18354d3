// The status text of the character record, and the clamps that every frame refresh applies to
// the record after building it. Plain functions over `tmy`; any thread.
#pragma once

#include <QString>

#include "game/record.h"

namespace game {

// Six lines joined by a single CR, with no line end after the last:
//   名前<name> <age>歳(<age_sub>/99)      種族<race>
//   HP:<hp>/<max_hp> MP:<mp>/<max_mp>      攻:<attack> 防:<defence> 運:<luck>
//   知:<intelligence> 精:<spirit> 悟:<insight>      お腹:<stomach>/99 体重:<weight>kg
// Numbers in plain decimal; the name's bytes are Shift-JIS (code page 932) text.
QString StatusText(const tmy& my);

// `age` to at most 99 (no lower limit); then attack, defence, luck, intelligence, spirit and
// insight, each to at most 99 and then to at least 0. No other field changes.
void ClampRecord(tmy& my);

}  // namespace game
