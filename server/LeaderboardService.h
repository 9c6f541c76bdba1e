#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "CountryTable.h"
#include "LeaderboardStore.h"
#include "TokenVerifier.h"

namespace srv {

class FormFields;

// One answer to a request of the leaderboard protocol.
struct Reply {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
};

// The leaderboard protocol without the transport: a form body and the sender's address in, a
// reply out. Every field is checked before the store sees it; a bad request is answered 400 with a
// line saying which field and why.
class LeaderboardService {
 public:
  // `avatarUrl` makes the picture address of a player: "{userID}" in it is replaced by the
  // player's id. Empty: players have no picture address.
  LeaderboardService(LeaderboardStore& store, const CountryTable& countries, std::string avatarUrl = "");

  // With a verifier every post must carry the poster's access token in the extra field
  // "access_token", and a token of another player is refused. Without one the field is ignored.
  void SetTokenVerifier(TokenVerifier* verifier) { verifier_ = verifier; }

  Reply Handle(std::string_view body, const std::string& address);

  static constexpr int kMaxRankingRows = 100;

 private:
  std::string AvatarUrl(const std::string& userID) const;
  // Empty when the post may go ahead, else the refusal.
  std::optional<Reply> CheckPoster(const FormFields& form, const std::string& userID) const;

  LeaderboardStore& store_;
  const CountryTable& countries_;
  std::string avatarUrl_;
  TokenVerifier* verifier_ = nullptr;
};

}  // namespace srv
