// The status text of the character record, and the clamps that every frame refresh applies to
// the record after building it. Plain functions over `tmy`, and a cache of the text that the
// window's frames use; any thread, one thread per cache.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "game/record.h"

namespace game {

// Six lines joined by a single CR, with no line end after the last:
//   名前<name> <age>歳(<age_sub>/99)      種族<race>
//   HP:<hp>/<max_hp> MP:<mp>/<max_mp>      攻:<attack> 防:<defence> 運:<luck>
//   知:<intelligence> 精:<spirit> 悟:<insight>      お腹:<stomach>/99 体重:<weight>kg
// Numbers in plain decimal; the name's bytes are Shift-JIS (code page 932) text.
QString StatusText(const tmy& my);

// The status text of the record as the frames show it, rebuilt only when a value it shows has
// changed since the last build: a frame refresh runs ten times a second, and the record rarely
// changes at all.
class StatusTextCache {
  public:
    // Brings the text up to date with `my`; true when it was rebuilt (the first time, or after
    // a shown value changed), false when the text already showed these values.
    bool update(const tmy& my);
    const QString& text() const { return text_; }
    // How many times the text has been built.
    std::uint64_t builds() const { return builds_; }

  private:
    // The fields the text shows, as they were at the last build.
    struct Shown {
        std::string name;
        std::array<std::int32_t, 15> numbers{};
        bool operator==(const Shown&) const = default;
    };
    static std::array<std::int32_t, 15> shownNumbers(const tmy& my);

    bool built_ = false;
    Shown shown_;
    QString text_;
    std::uint64_t builds_ = 0;
};

// `age` to at most 99 (no lower limit); then attack, defence, luck, intelligence, spirit and
// insight, each to at most 99 and then to at least 0. No other field changes.
void ClampRecord(tmy& my);

}  // namespace game
