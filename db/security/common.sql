-- Who may do what: the rules every database has (the four, and every further member database).
-- Run by the cluster superuser after the schema, and again by the migration: every statement
-- here can run twice. Objects are created as orv_owner (the NOLOGIN owner of everything).
--
-- The member's identity is session_user: a member role is 'orvm_' || lower(member id), logged
-- in by the server with a password derived from the installation secret. set role and
-- set_config can be undone by raw SQL; session_user cannot.

create extension if not exists pgcrypto;
grant usage on schema public to orv_member, orv_anon, orv_gate;
revoke create on schema public from public;

-- Run again: the role-making function goes back to orv_owner to be replaced (and is handed on below).
do $$
begin
  if to_regprocedure('orv_private.ensure_role(text)') is not null then
    alter function orv_private.ensure_role(text) owner to orv_owner;
  end if;
end $$;

set role orv_owner;

-- Secrets and helpers no member, anonymous or gate session can reach.
create schema if not exists orv_private;
revoke all on schema orv_private from public;
grant usage on schema orv_private to orv_roleadmin;

-- HMAC-SHA256(installation secret, 'orvantik-pgrole'): the key member role passwords derive from.
create table if not exists orv_private.rolekey (
  one boolean primary key default true check (one),
  k   bytea not null
);
grant select on orv_private.rolekey to orv_roleadmin;

-- Set-up's choices: 'central_link' (foreign server of the central database, member databases),
-- 'bcrypt_cost', 'served_hosts'.
create table if not exists orv_private.setting (name text primary key, value text not null);

-- Member roles made or checked with the current rolekey (so checking again is cheap).
create table if not exists orv_private.member_role (rolname text primary key, keyprint text not null);

create or replace function orv_mid() returns text
language sql stable parallel safe as $$
  select case when session_user::text like 'orvm\_%' then upper(substr(session_user::text, 6)) end
$$;
grant execute on function orv_mid() to public;

-- Gone with the set-up that kept clear passwords beside their hashes.
drop function if exists orv_private.keep_clear();
delete from orv_private.setting where name = 'keep_clear_passwords';

-- The password of a database role: lower-case hex of HMAC-SHA256(rolekey, role name).
create or replace function orv_private.role_password(arole text) returns text
language sql stable set search_path = pg_catalog, public, pg_temp as $$
  select encode(hmac(convert_to(arole, 'UTF8'), k, 'sha256'), 'hex') from orv_private.rolekey
$$;
revoke all on function orv_private.role_password(text) from public;
grant execute on function orv_private.role_password(text) to orv_roleadmin;

create or replace function orv_private.role_name(amid text) returns text
language plpgsql immutable as $$
begin
  if amid is null or amid !~ '^[A-Za-z0-9]{1,20}$' then
    raise exception 'member id "%" cannot name a database role (letters and digits only)', amid;
  end if;
  return 'orvm_' || lower(amid);
end $$;
grant execute on function orv_private.role_name(text) to orv_roleadmin;

-- Creates the member's login role, or makes sure of its password and membership.
-- Owned by orv_roleadmin (CREATEROLE), callable only by orv_owner's functions.
create or replace function orv_private.ensure_role(amid text) returns text
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_role text := orv_private.role_name(amid);
  v_pw text := orv_private.role_password(v_role);
begin
  if v_pw is null then
    raise exception 'orv_private.rolekey is empty: the set-up did not store the role key';
  end if;
  if not exists (select from pg_roles where rolname = v_role) then
    execute format('create role %I login password %L in role orv_member', v_role, v_pw);
  elsif not pg_has_role(v_role, 'orv_member', 'member') then
    if exists (select from pg_roles where rolname = v_role and (rolsuper or rolcreaterole or rolbypassrls)) then
      raise exception 'role % exists with more rights than a member role', v_role;
    end if;
    execute format('alter role %I login password %L', v_role, v_pw);
    execute format('grant orv_member to %I', v_role);
  else
    execute format('alter role %I login password %L', v_role, v_pw);
  end if;
  return v_role;
end $$;
revoke all on function orv_private.ensure_role(text) from public;
reset role;
alter function orv_private.ensure_role(text) owner to orv_roleadmin;
grant execute on function orv_private.ensure_role(text) to orv_owner;
set role orv_owner;

-- A user mapping's options hold the role's derived password, and PostgreSQL shows a role the
-- options of its own mappings: only the owner's functions read them (the links themselves do not
-- need the views).
reset role;
revoke select on pg_catalog.pg_user_mappings from public;
revoke select on information_schema.user_mapping_options from public;
revoke select on information_schema._pg_user_mappings from public;
grant select on pg_catalog.pg_user_mappings to orv_owner;
set role orv_owner;

-- User mappings of a role on the link servers of this database (all, or one), with the role's
-- derived password, so a link reaches the other database as the same member. The key each
-- mapping was made with is kept (its options are not readable here), so a new key renews it.
create table if not exists orv_private.mapping_key (
  rolname  text not null,
  srvname  text not null,
  keyprint text not null,
  primary key (rolname, srvname)
);

create or replace function orv_private.ensure_mappings(arole text, aserver text default null) returns void
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_print text := (select encode(sha256(k), 'hex') from orv_private.rolekey);
  v_srv record;
begin
  for v_srv in
    select s.srvname, m.umid is not null as mapped, k.keyprint
      from pg_foreign_server s
      left join pg_user_mappings m on m.srvid = s.oid and m.usename = arole
      left join orv_private.mapping_key k on k.rolname = arole and k.srvname = s.srvname
     where s.srvname like 'orvlink\_%' and (aserver is null or s.srvname = aserver)
  loop
    if v_srv.mapped and v_srv.keyprint is not distinct from v_print then
      continue;
    end if;
    if v_srv.mapped then
      execute format('alter user mapping for %I server %I options (set user %L, set password %L)',
                     arole, v_srv.srvname, arole, orv_private.role_password(arole));
    else
      execute format('create user mapping for %I server %I options (user %L, password %L)',
                     arole, v_srv.srvname, arole, orv_private.role_password(arole));
    end if;
    insert into orv_private.mapping_key (rolname, srvname, keyprint) values (arole, v_srv.srvname, v_print)
      on conflict (rolname, srvname) do update set keyprint = excluded.keyprint;
  end loop;
end $$;
revoke all on function orv_private.ensure_mappings(text, text) from public;

-- The member's role and mappings, made or checked (the server calls it at login; a member
-- insert calls it too). Cheap when the role was made with the current key.
create or replace function orv_prepare_member(amid text) returns void
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_role text := orv_private.role_name(amid);
  v_print text := (select encode(sha256(k), 'hex') from orv_private.rolekey);
begin
  if not exists (select from orv_private.member_role where rolname = v_role and keyprint = v_print)
     or not exists (select from pg_roles where rolname = v_role) then
    perform orv_private.ensure_role(amid);
    insert into orv_private.member_role (rolname, keyprint) values (v_role, v_print)
      on conflict (rolname) do update set keyprint = excluded.keyprint;
  end if;
  perform orv_private.ensure_mappings(v_role);
end $$;
revoke all on function orv_prepare_member(text) from public;
grant execute on function orv_prepare_member(text) to orv_gate;

-- The documented way to add a link target (a serverinfo host, a database there): the foreign
-- server 'orvlink_<db>_<host>' (every character of the host but [a-z0-9] as '_') and the user
-- mappings of every member role. Returns the server's name. Only the owner and set-up use it.
create or replace function orv_add_link_server(ahost text, adbname text, aport integer default 5432)
returns text
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_name text := lower('orvlink_' || adbname || '_' || regexp_replace(lower(ahost), '[^a-z0-9]', '_', 'g'));
  v_role text;
begin
  if not exists (select from pg_foreign_server where srvname = v_name) then
    execute format('create server %I foreign data wrapper dblink_fdw options (host %L, port %L, dbname %L)',
                   v_name, ahost, aport::text, adbname);
  else
    execute format('alter server %I options (set host %L, set port %L, set dbname %L)',
                   v_name, ahost, aport::text, adbname);
  end if;
  execute format('grant usage on foreign server %I to orv_member', v_name);
  for v_role in select r.rolname from pg_roles r
                 where r.rolname like 'orvm\_%' and pg_has_role(r.oid, 'orv_member', 'member') loop
    perform orv_private.ensure_mappings(v_role, v_name);
  end loop;
  return v_name;
end $$;
revoke all on function orv_add_link_server(text, text, integer) from public;

reset role;
