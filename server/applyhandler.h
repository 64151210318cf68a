// Writes edited rows of a "dstpOpen2" dataset back into the table it read. Every row is tried:
// each runs under its own savepoint, so one row's error leaves the others standing, and the
// whole request commits once.
#pragma once

#include "reply.h"

#include <boost/asio/awaitable.hpp>
#include <rapidjson/document.h>

class CallerConnections;

class ApplyHandler {
public:
    explicit ApplyHandler(CallerConnections& pool) : pool_(pool) {}
    // doc: the request, {"provider", "table", "rows":[{"key":{...},"set":{...}}, ...]}.
    boost::asio::awaitable<Reply> apply(const rapidjson::Document& doc);

private:
    CallerConnections& pool_;
};
