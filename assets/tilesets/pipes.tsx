<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.1" name="pipes" tilewidth="128" tileheight="64" tilecount="2" columns="0">
 <grid orientation="orthogonal" width="128" height="64"/>
 <tile id="0">
  <properties>
   <property name="name" value="pipe_top"/>
  </properties>
  <image width="128" height="64" source="../sprites/objects/pipe/top_0.svg"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="pipe_body"/>
  </properties>
  <image width="128" height="64" source="../sprites/objects/pipe/body_0.svg"/>
 </tile>
</tileset>
