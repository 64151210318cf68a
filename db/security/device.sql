-- Who may do what in the device-event database (after common.sql): members read their own taps
-- and mark them linked (the image-database functions do, as the member).

set role orv_owner;

do $$
declare
  t text;
begin
  foreach t in array array['bein', 'beout'] loop
    execute format('revoke all on %I from public, orv_member, orv_anon, orv_gate', t);
    execute format('grant select, update on %I to orv_member', t);
    execute format('alter table %I enable row level security', t);
    execute format('drop policy if exists own on %I', t);
    execute format('create policy own on %I to orv_member using (mid = (select orv_mid())) '
                   'with check (mid = (select orv_mid()))', t);
  end loop;
end $$;

reset role;
