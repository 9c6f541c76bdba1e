/*
 * Answers one leaderboard request at a time: Handle parses the form body, picks a branch by the
 * "action" field, checks the fields and calls the store. The checks in Fields throw BadRequest,
 * which Handle turns into a 400 reply, while a StoreError becomes 503. A post passes CheckPoster
 * after its field checks and before the store, so a refused post changes nothing. Ranking replies
 * are appended as text row by row; the opponent reply goes through the JSON library.
 */
#include "LeaderboardService.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <random>

#include "FormFields.h"
#include "platform/core/Log.h"

namespace srv {
namespace {

using Json = nlohmann::ordered_json;

// A refused field: the reply's status and text.
struct BadRequest {
  // Holds the text alone; the catch in Handle supplies the status 400.
  std::string message;
};

constexpr int64_t kMaxCounter = 2147483647;  // the client keeps its counters in 32-bit ints
constexpr int64_t kMaxWeapon = 999;
constexpr size_t kMaxUserID = 64;
constexpr size_t kMaxNameBytes = 128;  // 32 CJK characters, 128 Latin ones
constexpr size_t kMaxCharacterID = 32;
constexpr size_t kMaxAuthenType = 16;

// Compares plain ASCII ranges, so the result does not depend on the locale and bytes above 0x7f
// fail.
bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':' || c == '@';
}

// Valid UTF-8 without control characters: names end up in JSON and on screens.
bool IsPrintableUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) return false;
      ++i;
      continue;
    }
    // 0x80 to 0xbf are continuation bytes and 0xc0 and 0xc1 could only start over-long forms, so
    // none of them may lead a character.
    int length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
    // The length test refuses a sequence cut off by the end of the text and keeps s[i + k] below
    // in range.
    if (length == 0 || c > 0xf4 || i + length > s.size()) return false;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A9 this
    // gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = c & (0xff >> (length + 1));
    for (int k = 1; k < length; ++k) {
      unsigned char next = s[i + k];
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Over-long forms, surrogates and C1 controls.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff)) ||
        (code >= 0xd800 && code <= 0xdfff) || (code >= 0x80 && code < 0xa0))
      return false;
    i += length;
  }
  return true;
}

// Reads typed values out of a form and throws BadRequest at the first one that is missing or out
// of bounds. It keeps a reference, so the form must outlive it.
class Fields {
 public:
  explicit Fields(const FormFields& form) : form_(form) {}

  // The reference points into the form's own storage. A field that is present but empty is
  // returned as such; the callers decide whether empty is allowed.
  const std::string& Required(const std::string& name) const {
    const std::string* value = form_.Find(name);
    if (!value) throw BadRequest{"missing field \"" + name + "\""};
    return *value;
  }

  std::string UserID() const {
    const std::string& id = Required("userID");
    if (id.empty() || id.size() > kMaxUserID || !std::all_of(id.begin(), id.end(), IsIdChar))
      throw BadRequest{"field \"userID\": expected 1 to 64 letters, digits or _-.:@"};
    return id;
  }

  // Takes digits alone, so a sign, a space or a decimal point is refused, while leading zeros
  // pass: "007" is 7.
  int64_t Integer(const std::string& name, int64_t min, int64_t max) const {
    const std::string& text = Required(name);
    // The order matters: std::stoll runs only on 1 to 10 digits, at most 9999999999, so it can
    // neither throw nor overflow.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoll(text) < min || std::stoll(text) > max)
      throw BadRequest{"field \"" + name + "\": expected a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max)};
    return std::stoll(text);
  }

  // An empty name passes; the PostgreSQL store then keeps the name it already has. The limit
  // counts bytes, not characters.
  std::string Name() const {
    const std::string& name = Required("name");
    if (name.size() > kMaxNameBytes || !IsPrintableUtf8(name))
      throw BadRequest{"field \"name\": expected at most 128 bytes of UTF-8 text without control characters"};
    return name;
  }

  // A minLength of 0 lets an empty value through, but the field itself must still be present.
  std::string Token(const std::string& name, size_t minLength, size_t maxLength) const {
    const std::string& text = Required(name);
    if (text.size() < minLength || text.size() > maxLength ||
        !std::all_of(text.begin(), text.end(), [](char c) { return IsIdChar(c) && c != ':' && c != '@'; }))
      throw BadRequest{"field \"" + name + "\": expected " + std::to_string(minLength) + " to " +
                       std::to_string(maxLength) + " letters, digits or _-."};
    return text;
  }

  const FormFields& form() const { return form_; }

 private:
  const FormFields& form_;
};

uint64_t Draw() {
  // One generator per thread, seeded at its first draw, so concurrent requests share no state and
  // need no lock.
  thread_local std::mt19937_64 random{std::random_device{}()};
  return random();
}

Reply JsonReply(const Json& json) {
  return {200, "application/json", json.dump()};
}

// The ranking reply is the server's most frequent and largest: written straight into one string, it
// costs a fraction of building a JSON tree of a hundred rows first. The bytes are the same.
void AppendJsonText(std::string& out, const std::string& text) {
  if (!IsPrintableUtf8(text)) {
    // Only a damaged database holds such text; escape it the careful way.
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out += '"';
  for (char c : text) {
    // Quote and backslash are the only characters left to escape, because the check above has
    // already ruled out control characters.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, int64_t value) {
  // An int64_t needs at most 20 characters with its sign, so std::to_chars cannot run out of room
  // and its error code is not looked at.
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

// The store and the country table are held by reference and must outlive the service.
LeaderboardService::LeaderboardService(LeaderboardStore& store, const CountryTable& countries, std::string avatarUrl)
    : store_(store), countries_(countries), avatarUrl_(std::move(avatarUrl)) {}

std::string LeaderboardService::AvatarUrl(const std::string& userID) const {
  std::string url = avatarUrl_;
  if (url.empty()) return url;
  // Ids hold only URL-safe characters, so they go in as they are.
  for (size_t at = url.find("{userID}"); at != std::string::npos; at = url.find("{userID}", at + userID.size()))
    url.replace(at, 8, userID);
  return url;
}

std::optional<Reply> LeaderboardService::CheckPoster(const FormFields& form, const std::string& userID) const {
  if (!verifier_) return std::nullopt;
  const std::string* token = form.Find("access_token");
  // An absent, empty or oversized token is refused here, without a call to the verifier.
  if (!token || token->empty() || token->size() > 4096)
    return Reply{401, "text/plain", "field \"access_token\": this server needs the poster's access token"};
  TokenVerifier::Result result = verifier_->Verify(*token);
  // A valid token is not enough: its user must also be the one named in the post. An unavailable
  // provider leaves the switch for the 503 below, so posts are turned away, not let through, while
  // it is down.
  switch (result.outcome) {
    case TokenVerifier::Outcome::Valid:
      if (result.userID == userID) return std::nullopt;
      return Reply{403, "text/plain", "the access token belongs to another player"};
    case TokenVerifier::Outcome::Refused:
      return Reply{401, "text/plain", "the access token was refused by the identity provider"};
    case TokenVerifier::Outcome::Unavailable:
      break;
  }
  return Reply{503, "text/plain", "the identity provider is unavailable, try again later"};
}

Reply LeaderboardService::Handle(std::string_view body, const std::string& address) {
  std::string error;
  auto form = FormFields::Parse(body, error);
  if (!form) return {400, "text/plain", error};
  Fields fields(*form);

  auto appendRow = [&](std::string& out, const PlayerRecord& p) {
    // Percent rounded to the nearest whole number by adding half the divisor: 2 wins of 3 give
    // (200 + 1) / 3 = 67. No battles give 0 instead of a division by zero.
    int64_t winrate = p.onlineTotal > 0 ? (p.onlineWin * 100 + p.onlineTotal / 2) / p.onlineTotal : 0;
    out += "{\"userID\":";
    AppendJsonText(out, p.userID);
    out += ",\"userName\":";
    AppendJsonText(out, p.userName);
    for (auto [key, value] : {std::pair{",\"score\":", p.score},
                              {",\"maxRound\":", p.maxRound},
                              {",\"totalSurvival\":", p.totalSurvival},
                              {",\"onlineTotal\":", p.onlineTotal},
                              {",\"onlineWinrate\":", winrate},
                              {",\"topWeapon\":", p.topWeapon}}) {
      out += key;
      AppendJsonNumber(out, value);
    }
    out += ",\"topCharacter\":";
    AppendJsonText(out, p.topCharacter);
    for (auto [key, value] : {std::pair{",\"positionOnline\":", p.positionOnline},
                              {",\"positionSurvival\":", p.positionSurvival},
                              {",\"position\":", p.position}}) {
      out += key;
      AppendJsonNumber(out, value);
    }
    out += ",\"avatarURL\":";
    AppendJsonText(out, p.userID.empty() ? "" : AvatarUrl(p.userID));
    out += ",\"countryCode\":";
    AppendJsonText(out, p.countryCode);
    out += '}';
  };
  auto appendList = [&](std::string& out, const std::vector<PlayerRecord>& rows) {
    out += '[';
    for (const PlayerRecord& p : rows) {
      // The first row is recognised by its address, so the comma goes between rows and an empty
      // list stays "[]".
      if (&p != rows.data()) out += ',';
      appendRow(out, p);
    }
    out += ']';
  };

  try {
    const std::string& action = fields.Required("action");
    if (action == "get_countrycode") return {200, "text/plain", countries_.Lookup(address)};

    if (action == "get_online_new") {
      int count = static_cast<int>(fields.Integer("count", 1, kMaxRankingRows));
      std::optional<std::string> userID;
      // The id is optional here, but one that is sent must be well formed or the request fails
      // with 400.
      if (form->Has("userID")) userID = fields.UserID();
      Ranking ranking = store_.GetRanking(count, userID);
      Reply reply{200, "application/json", "{\"user\":"};
      // Room for about 512 bytes a row, to avoid regrowing the string; it is no limit, and longer
      // rows still fit.
      reply.body.reserve(512 * (1 + ranking.survival.size() + ranking.online.size()));
      // Without a known user a blank record is written, so "user" is an object with empty texts
      // and zeros, not null.
      appendRow(reply.body, ranking.user.value_or(PlayerRecord{}));
      reply.body += ",\"survival\":";
      appendList(reply.body, ranking.survival);
      reply.body += ",\"online\":";
      appendList(reply.body, ranking.online);
      reply.body += '}';
      return reply;
    }

    if (action == "post_score") {
      ScorePost post{fields.UserID(), fields.Name(), countries_.Lookup(address), 0};
      // Checked but not stored: a post without a valid "authen_type" is refused.
      fields.Token("authen_type", 1, kMaxAuthenType);
      post.score = fields.Integer("score", 0, kMaxCounter);
      // Comes after the field checks, so a malformed post never costs a token verification.
      if (auto refused = CheckPoster(*form, post.userID)) return *refused;
      store_.PostScore(post);
      return {200, "text/plain", "ok"};
    }

    if (action == "post_online_mode") {
      OnlinePost post{fields.UserID(), countries_.Lookup(address), ""};
      post.total = fields.Integer("total", 0, kMaxCounter);
      // Must follow "total", which is its upper bound: 11 wins of 10 battles are refused. Since
      // each post has wins <= total, the highest values kept of both also obey it, and the win
      // rate stays within 100.
      post.totalWin = fields.Integer("totalwin", 0, post.total);
      post.topWeapon = fields.Integer("top_weapon", 0, kMaxWeapon);
      post.topCharacter = fields.Token("top_character", 0, kMaxCharacterID);
      if (auto refused = CheckPoster(*form, post.userID)) return *refused;
      store_.PostOnline(post);
      return {200, "text/plain", "ok"};
    }

    if (action == "post_survival_mode") {
      // The country comes from the sender's address, not from the form.
      SurvivalPost post{fields.UserID(), countries_.Lookup(address), ""};
      post.maxRound = fields.Integer("maxRound", 0, kMaxCounter);
      post.totalSurvival = fields.Integer("totalSurvival", 0, kMaxCounter);
      post.topWeapon = fields.Integer("top_weapon", 0, kMaxWeapon);
      post.topCharacter = fields.Token("top_character", 0, kMaxCharacterID);
      if (auto refused = CheckPoster(*form, post.userID)) return *refused;
      store_.PostSurvival(post);
      return {200, "text/plain", "ok"};
    }

    if (action == "get_opponent") {
      // The store maps the draw to a player, so the randomness stays on this side.
      auto p = store_.RandomPlayer(Draw());
      if (!p) return {404, "text/plain", "no player has posted yet"};
      return JsonReply(Json{{"name", p->userName}, {"country", p->countryCode}, {"picture", AvatarUrl(p->userID)}});
    }

    return {400, "text/plain", "unknown action"};
  } catch (const BadRequest& bad) {
    return {400, "text/plain", bad.message};
  } catch (const StoreError& e) {
    // The storage detail goes to the log alone; the client gets a general text.
    eng::Log::Error("leaderboard storage: {}", e.what());
    return {503, "text/plain", "the leaderboard is unavailable, try again later"};
  }
}

}  // namespace srv
