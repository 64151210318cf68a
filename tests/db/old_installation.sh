#!/usr/bin/env bash
# Makes, in DIR, a running cluster as the set-up made it before per-member roles: one login
# (orvapp) owning all four databases, a link login (orvlink) whose password sits in orvlinkconf,
# clear passwords in inmember/inhcode, no row-level security; the fixture data loaded.
#   old_installation.sh SRC DIR start | stop
set -euo pipefail
src=$1 dir=$2
. "$src/scripts/pgcluster"
. "$src/scripts/databases"
if [ "$3" = stop ]; then pgc_stop "$dir"; exit 0; fi
port=$(pgc_free_port)
pgc_init "$dir" "$port" fast
pgc_start "$dir"
app_pw=$(pgc_secret); link_pw=$(pgc_secret)
umask 077
printf 'ORV_APP_PASSWORD=%s\nORV_LINK_PASSWORD=%s\n' "$app_pw" "$link_pw" >"$dir/secrets.env"
printf '127.0.0.1:%s:*:orvapp:%s\n127.0.0.1:%s:*:orvlink:%s\n' "$port" "$app_pw" "$port" "$link_pw" >"$dir/pgpass"
umask 022
pgc_admin "$dir" postgres -c "create role orvapp login password '$app_pw'" \
  -c "create role orvlink login password '$link_pw' in role orvapp"
for db in orvbase orvmember orvbe orvantik; do
  pgc_admin "$dir" postgres -c "create database $db owner orvapp encoding 'UTF8' template template0"
done
pgc_admin "$dir" orvmember -c "create extension dblink"
pgc_admin "$dir" orvantik -c "create extension dblink"
for db in orvbase orvmember orvbe orvantik; do
  orv_db_psql "$dir" "$db" -f "$src/db/schema/${ORV_SCHEMA[$db]}.sql"
done
link="hostaddr=127.0.0.1 port=$port user=orvlink password=$link_pw"
orv_db_psql "$dir" orvantik <<SQL
drop table orvlinkserver;
create table orvlinkconf (linkname text primary key, conninfo text not null);
insert into orvlinkconf values ('member', '$link dbname=orvmember'), ('device', '$link dbname=orvbe');
create function orv_link(aslink text, asmid text) returns text language sql stable as
  \$\$ select conninfo from orvlinkconf where linkname in (aslink || ':' || asmid, aslink)
       order by linkname = aslink limit 1 \$\$;
SQL
for db in orvbase orvmember orvbe orvantik; do
  orv_db_psql "$dir" "$db" -f "$src/db/fixture/${ORV_SCHEMA[$db]}.sql"
done
