-- Migration of an image database made before link servers: every row of orvlinkconf (a
-- connection text with a login and password) becomes a link server of the same host, port and
-- database (orv_add_link_server, user mappings per member role) named in orvlinkserver; then
-- orvlinkconf and its passwords go. Run by the superuser after db/security/image.sql.
do $$
declare
  r record;
  v_host text;
  v_port text;
  v_db text;
begin
  if to_regclass('public.orvlinkconf') is null then
    return;
  end if;
  for r in execute 'select linkname, conninfo from orvlinkconf' loop
    v_host := coalesce(substring(r.conninfo from '(?:^|\s)hostaddr=([^\s]+)'),
                       substring(r.conninfo from '(?:^|\s)host=([^\s]+)'), '127.0.0.1');
    v_port := coalesce(substring(r.conninfo from '(?:^|\s)port=([0-9]+)'), '5432');
    v_db := substring(r.conninfo from '(?:^|\s)dbname=([^\s]+)');
    if v_db is null then
      raise exception 'orvlinkconf row % names no database: %', r.linkname, r.conninfo;
    end if;
    insert into orvlinkserver (linkname, srvname)
    values (r.linkname, orv_add_link_server(v_host, v_db, v_port::integer))
      on conflict (linkname) do update set srvname = excluded.srvname;
  end loop;
  drop table orvlinkconf;
end $$;
