/*
 * Builds the status text from the record, caches it, and limits the record's values. The cache
 * compares the name and the shown numbers with those of its last build and calls StatusText only
 * when they differ. A number added to StatusText must therefore be added to shownNumbers too, or
 * its changes would leave the old text standing.
 */
#include "game/status.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

#include "game/language.h"

namespace game {

namespace {

QString decodeName(const std::string& bytes) {
    if (bytes.empty()) return {};
    QStringDecoder codePage932("windows-31j");
    // Qt may lack this codec, depending on its build. Latin-1 then turns each byte into one
    // character, so a Japanese name is unreadable but nothing fails.
    if (!codePage932.isValid()) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return codePage932.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// For example 120 becomes 99 and -5 becomes 0.
void clampAttribute(std::int32_t& value) {
    value = std::max(std::min(value, 99), 0);
}

}  // namespace

QString StatusText(const tmy& my) {
    auto n = [](std::int32_t value) { return QString::number(value); };
    // Each line is one text of the catalog, so that a translation may order its pieces; the
    // pieces go in with one arg() each, so a name holding "%2" stays as it is.
    const QStringList lines = {
        QCoreApplication::translate("Status", "名前%1 %2歳(%3/99)")
            .arg(nameText(decodeName(my.name)), n(my.age), n(my.age_sub)),
        QCoreApplication::translate("Status", "種族%1").arg(n(my.race)),
        QCoreApplication::translate("Status", "HP:%1/%2 MP:%3/%4")
            .arg(n(my.hp), n(my.max_hp), n(my.mp), n(my.max_mp)),
        QCoreApplication::translate("Status", "攻:%1 防:%2 運:%3")
            .arg(n(my.attack), n(my.defence), n(my.luck)),
        QCoreApplication::translate("Status", "知:%1 精:%2 悟:%3")
            .arg(n(my.intelligence), n(my.spirit), n(my.insight)),
        QCoreApplication::translate("Status", "お腹:%1/99 体重:%2kg")
            .arg(n(my.stomach), n(my.weight)),
    };
    return lines.join(QLatin1Char('\r'));
}

// The order is free as long as both sides of the comparison come from this function.
std::array<std::int32_t, 15> StatusTextCache::shownNumbers(const tmy& my) {
    return {my.age,          my.age_sub, my.race,    my.hp,      my.max_hp,
            my.mp,           my.max_mp,  my.attack,  my.defence, my.luck,
            my.intelligence, my.spirit,  my.insight, my.stomach, my.weight};
}

bool StatusTextCache::update(const tmy& my) {
    const std::array<std::int32_t, 15> numbers = shownNumbers(my);
    // built_ is needed for the first call: a fresh record, with an empty name and all zeros,
    // equals the initial shown_, and the text would otherwise stay empty.
    if (built_ && numbers == shown_.numbers && my.name == shown_.name) return false;
    text_ = StatusText(my);
    shown_.name = my.name;
    shown_.numbers = numbers;
    built_ = true;
    ++builds_;
    return true;
}

void ClampRecord(tmy& my) {
    // Only the upper limit applies here: 120 becomes 99, while -1 stays -1.
    my.age = std::min(my.age, 99);
    for (std::int32_t* attribute :
         {&my.attack, &my.defence, &my.luck, &my.intelligence, &my.spirit, &my.insight}) {
        clampAttribute(*attribute);
    }
}

}  // namespace game
