/*
 * Turns refusals, desyncs and chat errors into sentences for the player. Each pattern goes through
 * tr() first and gets its values from fill() afterwards, so a translation may put the placeholders
 * in another order.
 */
#include "net/texts.h"

#include <vector>

#include "net/session.h"
#include "platform/translation.h"

namespace dedaru::net {

// Goes through the pattern once and doesn't scan inserted values again, so a "%1" inside a
// machine's name stays as it is. "%2: %1" with {"a", "b"} gives "b: a". Only one digit is read, so
// "%10" is value 1 followed by "0"; a placeholder without a value is copied unchanged.
std::string fill(const char* pattern, std::initializer_list<std::string> values) {
  const std::vector<std::string> v(values);
  std::string out;
  for (const char* c = pattern; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] >= '1' && c[1] <= '9' && static_cast<std::size_t>(c[1] - '1') < v.size()) {
      out += v[static_cast<std::size_t>(c[1] - '1')];
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}

std::string desyncText(int pass, const std::string& machineName) {
  return fill(
      tr("Игра разошлась после кадра %1: состояние машины «%2» не совпало с остальными. Запись матча сохранена."),
      {std::to_string(pass), machineName});
}

std::string refusalText(const Refusal& refusal) {
  switch (refusal.reason) {
    case RefusalReason::Protocol:
      return fill(tr("Ведущий говорит на другом сетевом языке: %1"), {refusal.text});
    case RefusalReason::Version:
      return fill(tr("Другая версия игры: %1"), {refusal.text});
    case RefusalReason::Level:
      return fill(tr("Другой уровень: %1"), {refusal.text});
    case RefusalReason::Password:
      return tr("Неверный пароль");
    case RefusalReason::Full:
      return tr("Матч полон: все стороны заняты (смотреть можно с --watch)");
    case RefusalReason::SidesTaken:
      return fill(tr("Сторона занята: %1"), {refusal.text});
  }
  // The switch has no default: a reason without a case ends here and shows the text that came with
  // it.
  return refusal.text;
}

std::string chatRefusalText(ChatRefusal refusal) {
  switch (refusal) {
    case ChatRefusal::None:
    case ChatRefusal::Empty:
      return {};
    case ChatRefusal::TooLong:
      return fill(tr("Строка длиннее %1 байт"), {std::to_string(kMaxChatBytes)});
    case ChatRefusal::NotText:
      return tr("В строке есть непечатные знаки");
    case ChatRefusal::TooFast:
      return tr("Не так часто: подождите пару секунд и нажмите Enter ещё раз");
    case ChatRefusal::NoMatch:
      return tr("Чат недоступен: связи с матчем нет");
  }
  return {};
}

}  // namespace dedaru::net
