#!/usr/bin/env bash
# ORVANTIK: the two commands a developer needs.
#   ./run.sh demo [--fresh]   set up, build, start PostgreSQL with the demo data, the servers and the client
#   ./run.sh demo --large [N] the same with a large first branch of N employees (default 2000),
#                             loaded over whatever data the demo held
#   ./run.sh test             set up, build and run every test (ctest)
#   ./run.sh stop             stop what the demo started
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
build=$src/build
var=$src/var
. "$src/scripts/pgcluster"
. "$src/scripts/databases"

jobs=$(nproc)

setup() { "$src/scripts/setup"; }

build_all() {
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$build" -j "$jobs"
}

demo_stop() {
  [ -d "$var" ] || return 0
  if [ -f "$var/client.pid" ]; then kill "$(cat "$var/client.pid")" 2>/dev/null || true; rm -f "$var/client.pid"; fi
  orv_stop_server "$var" central
  orv_stop_server "$var" member
  if [ -d "$var/data" ]; then pgc_stop "$var"; fi
}

demo() {
  local fresh="" fresh_data="" large=""
  while [ $# -gt 0 ]; do
    case $1 in
      --fresh) fresh=1 ;;
      --large)
        large=2000
        if [[ ${2:-} =~ ^[0-9]+$ ]]; then large=$2; shift; fi ;;
      *) echo "usage: ./run.sh demo [--fresh] [--large [N]]" >&2; exit 2 ;;
    esac
    shift
  done
  setup
  build_all
  demo_stop
  if [ -n "$fresh" ]; then rm -rf "$var"; fi
  mkdir -p "$var"
  chmod 755 "$var"
  local pgport=${ORV_DEMO_PGPORT:-55432}
  orv_secret "$var" >/dev/null
  local staff=()
  [ -n "$large" ] && staff=(--employees "$large")
  local loaded=default
  [ -f "$var/demo-data/size" ] && loaded=$(cat "$var/demo-data/size")
  # The servers serve TLS, the client verifies them against the local CA made in var/tls;
  # ORV_DEMO_TLS=0: plain HTTP on loopback. PostgreSQL serves TLS with that certificate either way.
  export ORV_TLS=${ORV_DEMO_TLS:-1}
  orv_tls_make "$var"
  if [ ! -d "$var/data" ]; then
    pgc_init "$var" "$pgport"
    orv_tls_postgres "$var"
    pgc_start "$var"
    orv_db_create "$var" "$src"
    loaded=none
  else
    orv_tls_postgres "$var"
    pgc_start "$var"
    # A demo made by an earlier set-up (before member roles) is brought along.
    [ -f "$var/secured" ] || "$src/scripts/migrate" "$var"
    orv_db_upgrade "$var" "$src"
  fi
  # New data for a new cluster, and whenever the size asked for differs from the one loaded.
  local size=${large:-default}
  if [ "$loaded" != "$size" ]; then
    rm -rf "$var/demo-data"
    "$build/db/orvantik-demogen" --out "$var/demo-data" --base-server 127.0.0.1 --member-server 127.0.0.1 \
      --db-host 127.0.0.1 --today "$(TZ=Asia/Seoul date +%Y%m%d)" --now "$(TZ=Asia/Seoul date +%H%M)" "${staff[@]}"
    orv_db_load "$var" "$var/demo-data"
    echo "$size" >"$var/demo-data/size"
    fresh_data=1
  fi
  local cport=${ORV_DEMO_CENTRAL_PORT:-7000} mport=${ORV_DEMO_MEMBER_PORT:-7110}
  orv_write_server_conf "$var" central central "$cport" orvbase
  orv_write_server_conf "$var" member member "$mport" orvmember
  orv_write_client_ini "$var" "$cport" "$mport"
  local running="PostgreSQL 15 on 127.0.0.1:$(cat "$var/port") (data in var/data, log var/run/postgres.log)"
  if [ -x "$build/server/orvantik-server" ]; then
    orv_start_server "$var" central "$build/server/orvantik-server"
    orv_start_server "$var" member "$build/server/orvantik-server"
    running+=$'\n'"  orvantik-server central on 127.0.0.1:$cport, member on 127.0.0.1:$mport (logs var/*.log)"
    if [ "$ORV_TLS" = 1 ]; then running+=", TLS with the local CA var/tls/ca.pem"; else running+=", plain HTTP"; fi
    if [ -n "${fresh_data:-}" ] && [ -x "$build/app/orvantik-demopay" ]; then
      # The last two months' pay of every branch, saved through the pay screens.
      echo "Saving the demo's pay runs..."
      local member branch password
      member=$(sed -n 's/^Demo member: \([^ ]*\).*/\1/p' "$var/demo-data/credentials.txt")
      sed -n 's/^  branch \([^ ]*\) .*: password \(.*\)$/\1 \2/p' "$var/demo-data/credentials.txt" |
        while read -r branch password; do
          QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$var/config-demopay" ORVANTIK_INI="$var/orvantik.ini" \
            "$build/app/orvantik-demopay" "$member" "$branch" "$password" >>"$var/demopay.log" 2>&1 ||
            echo "  (pay runs of $branch stopped: see var/demopay.log)"
        done
      tail -n 4 "$var/demopay.log" 2>/dev/null | grep -v '^$' || true
    fi
  fi
  echo
  echo "Running:"
  echo "  $running"
  echo "  databases: orvbase (central), orvmember (member), orvbe (device taps), orvantik (photos)"
  if [ -f "$var/demo-data/credentials.txt" ]; then
    echo; sed 's/^/  /' "$var/demo-data/credentials.txt"
  fi
  # The client's remembered ids live in its own settings file; the demo's starts with the demo ids.
  mkdir -p "$var/config"
  [ -f "$var/config/orvantik.conf" ] || printf '[General]\nID=DEMO\nUID=GANGNAM\n' >"$var/config/orvantik.conf"
  local client=$build/app/orvantik
  if [ -x "$client" ]; then
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      XDG_CONFIG_HOME="$var/config" ORVANTIK_INI="$var/orvantik.ini" nohup "$client" >"$var/client.log" 2>&1 &
      echo $! >"$var/client.pid"
      echo "  client started (log var/client.log)"
    else
      echo "  no display: start the client with"
      echo "    XDG_CONFIG_HOME=$var/config ORVANTIK_INI=$var/orvantik.ini xvfb-run -a $client"
    fi
  fi
  echo
  echo "Stop everything with: ./run.sh stop"
}

run_tests() {
  setup
  build_all
  cd "$build"
  local rc=0
  ctest --output-on-failure -j "$jobs" --timeout 1500 || rc=$?
  exit $rc
}

case ${1:-} in
  demo) shift; demo "$@" ;;
  test) run_tests ;;
  stop) demo_stop; echo "stopped" ;;
  *) echo "usage: ./run.sh demo [--fresh] | test | stop" >&2; exit 2 ;;
esac
