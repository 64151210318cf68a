-- Who may do what in a member database (after common.sql and passwords.sql).
--   members:   their own rows of every table (keyed by inmid / mid / inwmid), only the DML the
--              screens send; intax, boyuntax and inminwage read-only.
--   orv_anon:  sign-up before login: a new member with its first branch, the business-number
--              check. Nothing else.
--   orv_gate:  the server's login and administrator-password checks.

set role orv_owner;

-- Passwords in orv_private, never in the tables (see passwords.sql).
select orv_private.guard_passwords('inhcode', 'branch', 'mid', 'hcode', 'hupw');

-- Gate: '' when the member has the branch (exact code) and its password matches, else the
-- first failed check: 'member', 'branch', 'stopped', 'password'.
create or replace function orv_login_check(amid text, ahcode text, apw text) returns text
language plpgsql stable security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_status text;
  v_hash text;
begin
  if not exists (select from inmember where inmid = amid and inmid > '0') then
    return 'member';
  end if;
  select h.status, s.pwhash into v_status, v_hash
    from inhcode h
    left join orv_private.password s on s.kind = 'branch' and s.mid = h.mid and s.hcode = h.hcode
   where h.mid = amid and h.hcode = ahcode;
  if not found then
    return 'branch';
  end if;
  if v_status = '0' then
    return 'stopped';
  end if;
  if v_hash is null or crypt(coalesce(apw, ''), v_hash) <> v_hash then
    return 'password';
  end if;
  return '';
end $$;
revoke all on function orv_login_check(text, text, text) from public;
grant execute on function orv_login_check(text, text, text) to orv_gate;

-- Is a business number in use by a branch that is not stopped (any member)? One row when it is.
-- The branch screen and sign-up ask it; other members' rows stay out of sight.
create or replace function orv_eno_used(aeno text) returns setof integer
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select 1 where exists (select from inhcode where coalesce(status, '') <> '0' and hno = btrim(aeno))
$$;
revoke all on function orv_eno_used(text) from public;
grant execute on function orv_eno_used(text) to orv_member, orv_anon;

-- Does an employee other than this one (or, abranch, outside this member's branch) carry the RF
-- card, under any member? One row when it does.
create or replace function orv_card_used(acard text, ahcode text, aswno text, abranch boolean)
returns setof integer
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select 1 where exists (
    select from inmast
     where inrfcard = acard
       and not (inmid = orv_mid() and inhcode = ahcode and (abranch or inswno = aswno)))
$$;
revoke all on function orv_card_used(text, text, text, boolean) from public;
grant execute on function orv_card_used(text, text, text, boolean) to orv_member;

-- Sign-up, after the central insert: the central database has this id registered within the
-- hour for a server of this database (orv_private.setting 'served_hosts', space-separated).
-- Asked through the central link as the gate; no answer means no.
create or replace function orv_private.central_signup_pending(amid text) returns boolean
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_link text := (select value from orv_private.setting where name = 'central_link');
  v_hosts text[] := string_to_array((select value from orv_private.setting where name = 'served_hosts'), ' ');
  v_ok boolean;
begin
  if v_link is null or v_hosts is null then
    return false;
  end if;
  select r.ok into v_ok
    from dblink(v_link, format('select orv_signup_pending(%L, %L::text[])', amid, v_hosts)) as r(ok boolean);
  return coalesce(v_ok, false);
end $$;
revoke all on function orv_private.central_signup_pending(text) from public;

create or replace function orv_signup_member_ok(amid text) returns boolean
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select orv_private.central_signup_pending(amid)
$$;
revoke all on function orv_signup_member_ok(text) from public;
grant execute on function orv_signup_member_ok(text) to orv_anon;

-- ... and a branch only to such a member that has none yet (never to an existing member).
create or replace function orv_first_branch_ok(amid text) returns boolean
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select exists (select from inmember where inmid = amid)
     and not exists (select from inhcode where mid = amid)
     and orv_private.central_signup_pending(amid)
$$;
revoke all on function orv_first_branch_ok(text) from public;
grant execute on function orv_first_branch_ok(text) to orv_anon;

drop function if exists orv_signup_undo(text);

-- The business numbers of a member's branches go to the central database, whose device table
-- shows a member the free devices of its own numbers. Sent through the central link as the
-- gate (orv_owner's mapping); a central database out of reach does not stop the branch write.
create or replace function orv_private.push_hnos(amids text[]) returns void
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_link text := (select value from orv_private.setting where name = 'central_link');
  v_mid text;
  v_hnos text[];
begin
  if v_link is null or cardinality(amids) is null then
    return;
  end if;
  perform dblink_connect('orv_hnos', v_link);
  foreach v_mid in array amids loop
    v_hnos := array(select distinct hno from inhcode where mid = v_mid and coalesce(hno, '') <> '' order by 1);
    perform * from dblink('orv_hnos', format('select orv_set_hnos(%L, %L::text[])::text', v_mid, v_hnos))
      as r(done text);
  end loop;
  perform dblink_disconnect('orv_hnos');
exception when others then
  if 'orv_hnos' = any (coalesce(dblink_get_connections(), '{}')) then
    perform dblink_disconnect('orv_hnos');
  end if;
  raise warning 'business numbers of members % not sent to the central database: %', amids, sqlerrm;
end $$;
revoke all on function orv_private.push_hnos(text[]) from public;
drop function if exists orv_private.push_hnos(text);

-- Once per statement, for every member the statement touched.
create or replace function orv_private.inhcode_hnos() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_mids text[];
begin
  if tg_op = 'INSERT' then
    v_mids := array(select distinct mid from new_rows);
  elsif tg_op = 'DELETE' then
    v_mids := array(select distinct mid from old_rows);
  else
    v_mids := array(select mid from new_rows union select mid from old_rows);
  end if;
  perform orv_private.push_hnos(v_mids);
  return null;
end $$;
drop trigger if exists inhcode_hnos on inhcode;
drop trigger if exists inhcode_hnos_insert on inhcode;
create trigger inhcode_hnos_insert after insert on inhcode referencing new table as new_rows
  for each statement execute function orv_private.inhcode_hnos();
drop trigger if exists inhcode_hnos_update on inhcode;
create trigger inhcode_hnos_update after update on inhcode referencing old table as old_rows new table as new_rows
  for each statement execute function orv_private.inhcode_hnos();
drop trigger if exists inhcode_hnos_delete on inhcode;
create trigger inhcode_hnos_delete after delete on inhcode referencing old table as old_rows
  for each statement execute function orv_private.inhcode_hnos();

-- Row-level security: a member's own rows.
do $$
declare
  t record;
begin
  for t in select * from (values
      ('inmember', 'inmid', 'select, update'),
      ('inhcode', 'mid', 'select, insert, update'),
      ('inmast', 'inmid', 'select, insert, update, delete'),
      ('inmastwork', 'inmid', 'select, insert, update, delete'),
      ('ininout', 'inmid', 'select, insert, update, delete'),
      ('inworkapprove', 'inwmid', 'select, update'),
      ('intimeconf', 'inmid', 'select, insert, update'),
      ('inpayconf', 'inmid', 'select, insert, update'),
      ('inholiday', 'inmid', 'select, insert, update, delete'),
      ('inpay', 'inmid', 'select, insert, update, delete')) as v(tab, col, rights)
  loop
    execute format('revoke all on %I from public, orv_member, orv_anon, orv_gate', t.tab);
    execute format('grant %s on %I to orv_member', t.rights, t.tab);
    execute format('alter table %I enable row level security', t.tab);
    execute format('drop policy if exists own on %I', t.tab);
    execute format('create policy own on %I to orv_member using (%I = (select orv_mid())) '
                   'with check (%I = (select orv_mid()))', t.tab, t.col, t.col);
  end loop;
  for t in select * from (values ('intax'), ('boyuntax'), ('inminwage')) as v(tab) loop
    execute format('revoke all on %I from public, orv_member, orv_anon, orv_gate', t.tab);
    execute format('grant select on %I to orv_member', t.tab);
    execute format('alter table %I enable row level security', t.tab);
    execute format('drop policy if exists everyone on %I', t.tab);
    execute format('create policy everyone on %I for select to orv_member using (true)', t.tab);
  end loop;
end $$;

-- Sign-up: insert only (no select, update or delete), a new member and its first branch.
grant insert on inmember, inhcode to orv_anon;
drop policy if exists signup on inmember;
create policy signup on inmember for insert to orv_anon with check (orv_signup_member_ok(inmid));
drop policy if exists signup on inhcode;
create policy signup on inhcode for insert to orv_anon with check (orv_first_branch_ok(mid));

reset role;
