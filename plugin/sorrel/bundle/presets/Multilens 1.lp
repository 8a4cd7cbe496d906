<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="Multilens"/>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="7" valueType="int"/>
  </filter>
  <group name="general">
    <key name="name" type="string" value="Multilens 1"/>
    <key name="tags" type="string_array">
      <string value="Multilens"/>
    </key>
  </group>
</Marlow2_preset>
