-- The cluster's roles (run by the superuser in any database; again by the migration).
-- psql variables: app_pw, gate_pw, anon_pw (new passwords; '' keeps a role's password).
set orv.app_pw = :'app_pw';
set orv.gate_pw = :'gate_pw';
set orv.anon_pw = :'anon_pw';

do $$
declare
  r record;
begin
  for r in select * from (values
      ('orv_owner', 'nologin', ''),
      ('orv_member', 'nologin', ''),
      ('orv_roleadmin', 'nologin createrole', ''),
      ('orv_anon', 'login', current_setting('orv.anon_pw')),
      ('orv_gate', 'login', current_setting('orv.gate_pw')),
      ('orvapp', 'login bypassrls', current_setting('orv.app_pw'))) as v(name, attrs, pw)
  loop
    if not exists (select from pg_roles where rolname = r.name) then
      execute format('create role %I %s', r.name, r.attrs);
    else
      execute format('alter role %I %s', r.name, r.attrs);
    end if;
    if r.pw <> '' then
      execute format('alter role %I password %L', r.name, r.pw);
    end if;
  end loop;
end $$;

-- The administrators' login acts as the owner (and sees every member's rows).
grant orv_owner to orvapp;
reset orv.app_pw;
reset orv.gate_pw;
reset orv.anon_pw;
