#pragma once
// The services one run of the game talks to, owned by whoever opened them (the application, a
// test); any of them may be missing, and then what the game hands to it is lost with a log line.
namespace zh {

class AdService;
class LeaderboardService;
class AnalyticsService;

struct Services {
    AdService* adverts = nullptr;
    LeaderboardService* leaderboards = nullptr;
    AnalyticsService* analytics = nullptr;
};

}  // namespace zh
