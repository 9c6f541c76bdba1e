/*
 * Runs the real leaderboard server inside the test process and lets a test post to it over HTTP.
 * Start builds the store, then the service on top of it, then the server, and leaves Listen
 * running on a background thread. It returns once the server reports that it is running, so a test
 * can post straight away. StopServer undoes this from the listening end back to the store.
 */
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "CountryTable.h"
#include "LeaderboardServer.h"
#include "LeaderboardService.h"
#include "SqliteStore.h"
#include "TokenVerifier.h"

// A folder of its own for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/skirmora-server-test-XXXXXX";
    // mkdtemp overwrites the X characters in place, so name has to be a writable array.
    path_ = mkdtemp(name);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The leaderboard server on 127.0.0.1 and a free port, over a database in a temporary folder.
class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { StopServer(); }

  void Start(srv::ServerLimits limits = {}, std::string trustedProxy = "") {
    std::string error;
    countries_ = srv::CountryTable::Parse("127.0.0.0/8 VN\n::1/128 VN\n10.1.0.0/16 DE\n", error);
    store_.emplace(folder_.path() / "leaderboard.db");
    service_.emplace(*store_, *countries_, "http://pictures.test/{userID}.png");
    server_.emplace(*service_, limits, trustedProxy);
    // Port 0 lets the system pick a free port, which Post then reads from port_.
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Listen(); });
    while (!server_->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void StopServer() {
    // An empty server_ means it was stopped already, so TearDown does nothing after a test has
    // called this itself.
    if (!server_) return;
    server_->Stop();
    // The thread is still inside Listen on server_ until this join returns, so the resets must
    // follow it.
    thread_.join();
    server_.reset();
    service_.reset();
    store_.reset();
  }

  httplib::Result Post(const std::string& body, const std::string& path = srv::LeaderboardServer::kServicePath,
                       const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", port_);
    return client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
  }

  TempFolder folder_;
  std::optional<srv::CountryTable> countries_;
  std::optional<srv::SqliteStore> store_;
  std::optional<srv::LeaderboardService> service_;
  std::optional<srv::LeaderboardServer> server_;
  std::thread thread_;
  int port_ = 0;
};
