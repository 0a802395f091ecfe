// The base of the service tests: each test runs once on SQLite and once on PostgreSQL, against
// a service of its own. The PostgreSQL variant skips, saying why, where no PostgreSQL can run.
#pragma once

#include <gtest/gtest.h>

#include "support/game_client.h"
#include "support/running_service.h"

namespace matgo::test {

class ServiceTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        std::string whyNot;
        service_ = RunningService::start(GetParam(), whyNot, settings());
        if (!service_) {
            GTEST_SKIP() << whyNot;
        }
    }
    void TearDown() override { service_.reset(); }

    virtual ServiceSettings settings() const {
        ServiceSettings s;
        s.threads = 4;
        // The tests report hands faster than anyone plays them; the pace test sets its own.
        s.minSecondsPerHand = 0;
        return s;
    }

    RunningService& service() { return *service_; }

  private:
    std::unique_ptr<RunningService> service_;
};

inline std::string BackendTestName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

}  // namespace matgo::test

#define MATGO_ON_BOTH_BACKENDS(Suite)                                                    \
    INSTANTIATE_TEST_SUITE_P(                                                            \
        Backends, Suite,                                                                 \
        ::testing::Values(matgo::test::Backend::Sqlite, matgo::test::Backend::Postgres), \
        matgo::test::BackendTestName)
