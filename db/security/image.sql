-- Who may do what in the image database (after common.sql): members their own photo rows and
-- the four tap functions, which run as the member and reach the member and device databases
-- through the link servers named in orvlinkserver (user mappings per member role).

set role orv_owner;

-- Which link server a function uses (orvlinkserver): 'member' / 'device', or 'member:<inmid>' /
-- 'device:<inmid>' for a member whose data lives elsewhere (that row wins).
create table if not exists orvlinkserver (linkname text primary key, srvname text not null);

-- The link server for a member, with the calling member's user mapping made on first use
-- (member roles are made in the central and member databases; this database learns of them here).
create or replace function orv_link(aslink text, asmid text) returns text
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_srv text;
begin
  select srvname into v_srv from orvlinkserver
   where linkname in (aslink || ':' || asmid, aslink)
   order by linkname = aslink
   limit 1;
  if v_srv is null then
    raise exception 'orvlinkserver has no row for the link "%"', aslink;
  end if;
  if orv_mid() is not null then
    perform orv_private.ensure_mappings(session_user::text, v_srv);
  end if;
  return v_srv;
end $$;
revoke all on function orv_link(text, text) from public;
grant execute on function orv_link(text, text) to orv_member;

revoke all on orvlinkserver from public, orv_member, orv_anon, orv_gate;
grant select on orvlinkserver to orv_member;
alter table orvlinkserver enable row level security;
drop policy if exists everyone on orvlinkserver;
create policy everyone on orvlinkserver for select to orv_member using (true);

revoke all on ininoutpic from public, orv_member, orv_anon, orv_gate;
grant select, insert, update, delete on ininoutpic to orv_member;
alter table ininoutpic enable row level security;
drop policy if exists own on ininoutpic;
create policy own on ininoutpic to orv_member
  using (inmid = (select orv_mid())) with check (inmid = (select orv_mid()));

-- The tap functions, the batch procedure and their helpers run as the caller.
do $$
declare
  f regprocedure;
begin
  for f in select p.oid::regprocedure from pg_proc p join pg_namespace n on n.oid = p.pronamespace
            where n.nspname = 'public' and p.proname like any (array['porv%', 'orv\_%'])
              and p.proname not in ('orv_link', 'orv_mid', 'orv_add_link_server', 'orv_prepare_member') loop
    execute format('revoke all on routine %s from public', f);
    execute format('grant execute on routine %s to orv_member', f);
  end loop;
end $$;

reset role;
